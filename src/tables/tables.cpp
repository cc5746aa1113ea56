/*
 * Holds the game's tables and manages the text pool, which is allocated on first demand and then
 * shared until released. Releasing it leaves the references in the other tables as they are;
 * reset_tables clears those too.
 */
#include "tables/tables.hpp"

#include <cstring>

#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

TextPoolBlock TextPool;
DeckTable Deck;
ConnectorTable ConnectorList;
DealSlotRecord DealSlot[SLOT_COUNT];
WorkEntryRecord WorkEntry[ENTRY_COUNT];
GameSettingsTable GameSettings;
WorkTextBuffer WorkText;
SavedWorksState SavedWorks;

// Both rows go by the same index; the first three marks are inserted with a full-width space after
// them, the comma without.
const SymbolTableData SymbolTable = {
    SYMBOL_COUNT,
    {"？"_sjis, "！"_sjis, "…"_sjis, "、"_sjis},
    {"？　"_sjis, "！　"_sjis, "…　"_sjis, "、"_sjis},
};

char* obtain_text_pool() {
    if (TextPool.bytes == nullptr) {
        TextPool.bytes = new char[TEXT_POOL_SIZE]();
    }
    return TextPool.bytes;
}

void release_text_pool() {
    delete[] TextPool.bytes;
    // Null makes the next obtain_text_pool allocate afresh, and a second release harmless.
    TextPool.bytes = nullptr;
}

void reset_tables() {
    release_text_pool();
    Deck = DeckTable{};
    ConnectorList = ConnectorTable{};
    for (DealSlotRecord& slot : DealSlot) {
        slot = DealSlotRecord{};
    }
    for (WorkEntryRecord& entry : WorkEntry) {
        entry = WorkEntryRecord{};
    }
    GameSettings = GameSettingsTable{};
    WorkText = WorkTextBuffer{};
    SavedWorks = SavedWorksState{};
    reset_next_token();
}

}  // namespace nuerata
