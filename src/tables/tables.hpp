// The game tables: all game state, in fixed-size tables that live for the whole run.
//
// The loader copies card and connector lines into one text pool and records references to
// them; dealing copies phrases into eight fixed slots; the round interaction records the work
// as references into those slots and lists.  Every table starts zeroed: counts 0, references
// null, flags 0.  `reset_tables` brings them back to that state, as at program start.
//
// Results and modes read the same across the core: a yes/no answer is a `bool`; a mode or a
// state is an `enum class` over int16_t, numbered as the game numbers it.  Counts, indexes and
// the fields of these tables are int16_t, an index of NO_SELECTION (-1) meaning none; the text
// helpers answer with the numbers their callers read (compare_text's order, char_type_at's
// byte roles).
//
// The pool and the tables are as large as the original's (the phrase fields excepted, see
// PHRASE_FIELD_SIZE), so that a large deck meets the same limits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nuerata {

// 34,464 is 100,000 cut to 16 bits (100,000 - 65,536): most likely a request for 100,000 bytes
// made through a 16-bit size, as sizes were in MS-DOS programs.
inline constexpr std::size_t TEXT_POOL_SIZE = 34464;
inline constexpr int16_t DECK_CAPACITY = 2000;     // card references
inline constexpr int16_t CONNECTOR_CAPACITY = 60;  // connector references
inline constexpr int16_t SLOT_COUNT = 8;
inline constexpr int16_t ENTRY_COUNT = 8;
inline constexpr int16_t PHRASES_PER_CARD = 5;
inline constexpr int16_t SYMBOL_COUNT = 4;

// The deal sizes the screen lays out: a loaded deck's deal size is kept within them.
inline constexpr int16_t MIN_DEAL_SIZE = 4;
inline constexpr int16_t MAX_DEAL_SIZE = SLOT_COUNT;

// An index that selects nothing: no phrase highlighted, no connector or symbol selected.
inline constexpr int16_t NO_SELECTION = -1;

// Characters kept of a phrase.  A field holds 22 two-byte characters whole: copy_chars writes at
// most two bytes a character, and one more byte terminates the copy.  (The original's 40 bytes
// did not hold them.)
inline constexpr uint16_t PHRASE_CHARS = 22;
inline constexpr std::size_t PHRASE_FIELD_SIZE = 2 * PHRASE_CHARS + 1;

// Bytes of the genre field: the genre line with its newline, and the terminator.
inline constexpr std::size_t GENRE_FIELD_SIZE = 20;
inline constexpr std::size_t MIXED_GENRE_LIST_SIZE = 50;
inline constexpr std::size_t WORK_TEXT_SIZE = 200;

// The one block that holds every card and connector text of the loaded files.
struct TextPoolBlock {
    char* bytes = nullptr;  // TEXT_POOL_SIZE bytes while obtained, else null
    char* end() const { return bytes + TEXT_POOL_SIZE; }
};

struct DeckTable {
    const char* deck_cards[DECK_CAPACITY];  // card texts; null at and beyond deck_count
    int16_t deck_count;
};

struct ConnectorTable {
    const char* connector_texts[CONNECTOR_CAPACITY];  // null at and beyond connector_count
    int16_t connector_count;
};

struct SlotPosition {
    int16_t column;
    int16_t row;
};

struct DealSlotRecord {
    const char* dealt_card;
    char phrases[PHRASES_PER_CARD][PHRASE_FIELD_SIZE];
    int16_t phrase_count;
    int16_t used;  // SLOT_FREE, or SLOT_USED while a phrase of this card is in the work
    SlotPosition position;
};

struct WorkEntryRecord {
    const char* phrase;     // one `phrases` field of a DealSlot, or null
    int16_t card;           // the slot the phrase came from
    const char* connector;  // one of the connector texts, or null
    const char* symbol;     // one of the SymbolTable insert texts, or null
};

struct SymbolTableData {
    int16_t count;
    const char* display_texts[SYMBOL_COUNT];
    const char* insert_texts[SYMBOL_COUNT];
};

struct GameSettingsTable {
    int16_t deal_size;
    int16_t symbols_enabled;
    int16_t mixed_mode;
    char genre_name[GENRE_FIELD_SIZE];
    char mixed_genre_list[MIXED_GENRE_LIST_SIZE];
};

struct WorkTextBuffer {
    char text[WORK_TEXT_SIZE];
    int16_t work_text_length;
};

// The saved-works file's part in the game.  works_saved counts the works this game has appended
// to it, which the program tells the player when the game is over.  header_owed says whether the
// game's header is still owed to the file: it is when it could not be written as the game began
// (a full disk, say); it then goes in with the first work that can be written, so that no work
// stands under another game's header.
struct SavedWorksState {
    int16_t works_saved;
    bool header_owed;
};

// DealSlotRecord::used: the game's numbers for a free card and a card in the work.
inline constexpr int16_t SLOT_FREE = 0;
inline constexpr int16_t SLOT_USED = 2;

extern TextPoolBlock TextPool;
extern DeckTable Deck;
extern ConnectorTable ConnectorList;
extern DealSlotRecord DealSlot[SLOT_COUNT];
extern WorkEntryRecord WorkEntry[ENTRY_COUNT];
extern const SymbolTableData SymbolTable;
extern GameSettingsTable GameSettings;
extern WorkTextBuffer WorkText;
extern SavedWorksState SavedWorks;

// Obtains the text pool (zeroed) and returns its first byte, the loader's first cursor.
char* obtain_text_pool();
void release_text_pool();

// Zeroes every table and releases the pool, as at program start.
void reset_tables();

}  // namespace nuerata
