// Card data files, loaded and dealt: the input is a data file (and, after a line "@@", a second
// one loaded for its cards only, as in a mixed game).  Whatever the files hold, the tables stay
// within their capacities, every text in them is whole characters without a control byte, and
// dealing gives every card's phrases within their fields.
#include <algorithm>
#include <cstring>
#include <string>

#include "carddata/card_loader.hpp"
#include "fuzz_support.hpp"
#include "game/dealing.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "pc98/machine.hpp"
#include "support/scripted_game.hpp"
#include "tables/tables.hpp"

namespace nuerata::fuzzing {
namespace {

// The range is half-open: a text starting at the pool's end is refused, as it would have no byte
// there even for its NUL.
bool in_pool(const char* text) {
    return text >= TextPool.bytes && text < TextPool.end();
}

// A stored text: from `text` to its first NUL, inside the pool.
std::string_view pool_text(const char* text, const char* what) {
    require(in_pool(text), what, "outside the text pool");
    // Only the bytes from the text to the pool's end count as its field, so a text without a NUL
    // fails in field_text instead of being read past the pool.
    const std::size_t room = static_cast<std::size_t>(TextPool.end() - text);
    return field_text(text, room, what);
}

void check_clean(std::string_view text, const char* what) {
    require(is_whole_text(text), what, text);
    require(!has_control(text), what, text);
}

// Runs once, after the last load and before any dealing. The counts are checked first because the
// loops below index the tables by them.
void check_tables_after_loading(const char* cursor) {
    // Unlike a text, the cursor may equal the end: that is a pool filled to its last byte.
    require(cursor >= TextPool.bytes && cursor <= TextPool.end(), "the cursor leaves the pool");
    require(Deck.deck_count >= 0 && Deck.deck_count <= DECK_CAPACITY, "deck count");
    require(
        ConnectorList.connector_count >= 0 && ConnectorList.connector_count <= CONNECTOR_CAPACITY,
        "connector count");
    require(GameSettings.deal_size >= MIN_DEAL_SIZE && GameSettings.deal_size <= MAX_DEAL_SIZE,
            "deal size");
    require(GameSettings.symbols_enabled == 0 || GameSettings.symbols_enabled == 1, "symbols");
    std::string_view genre = field_text(GameSettings.genre_name, GENRE_FIELD_SIZE, "genre");
    // One closing newline is allowed in the genre. It is cut off here because has_control would
    // refuse it as a byte below 0x20.
    if (!genre.empty() && genre.back() == '\n') {
        genre.remove_suffix(1);
    }
    check_clean(genre, "the genre holds half a character or a control");
    for (int i = 0; i < ConnectorList.connector_count; ++i) {
        const std::string_view connector =
            pool_text(ConnectorList.connector_texts[i], "a connector");
        check_clean(connector, "a connector holds half a character or a control");
    }
    for (int i = 0; i < Deck.deck_count; ++i) {
        std::string_view card = pool_text(Deck.deck_cards[i], "a card");
        // Only the card's first line is checked: "a,b\nc" gives "a,b". Without a newline, find
        // returns npos and substr keeps the whole text.
        card = card.substr(0, card.find('\n'));
        check_clean(card, "a card holds half a character or a control");
        // Fails for an empty line as well as for one of commas alone, such as ",,".
        require(card.find_first_not_of(',') != std::string_view::npos, "a card without a phrase");
    }
    for (int i = Deck.deck_count; i < DECK_CAPACITY; ++i) {
        require(Deck.deck_cards[i] == nullptr, "a card beyond the count");
    }
}

void check_dealt_slots(int16_t dealt) {
    for (int16_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const DealSlotRecord& record = DealSlot[slot];
        if (slot >= dealt) {
            // Matters on a short last deal: with 2 cards dealt, slots 2 and up must be null, not
            // still holding the round before.
            require(record.dealt_card == nullptr, "a slot beyond the deal holds a card");
            continue;
        }
        require(record.phrase_count >= 1 && record.phrase_count <= PHRASES_PER_CARD,
                "phrase count");
        require(record.used == 0, "a dealt card is used");
        // Goes through every phrase field, not just the first phrase_count, so unused ones must be
        // terminated and clean too.
        for (int i = 0; i < PHRASES_PER_CARD; ++i) {
            const std::string_view phrase =
                field_text(record.phrases[i], PHRASE_FIELD_SIZE, "a phrase");
            check_clean(phrase, "a phrase holds half a character or a control");
            require(phrase.find(',') == std::string_view::npos, "a phrase holds a comma", phrase);
        }
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    using testing_support::on_headless_machine;
    const std::vector<std::string_view> parts = split_parts(data, size);
    MemoryDirectory directory;
    directory.put("a.dat", std::string(parts[0]));
    if (parts.size() > 1) {
        directory.put("b.dat", std::string(parts[1]));
    }
    // The tables are global and outlive a call, so what one input loaded must not reach the next.
    reset_tables();
    on_headless_machine(directory, [&] {
        char* cursor = obtain_text_pool();
        if (std::unique_ptr<TextFile> file = open_text_file("a.dat", TextMode::read)) {
            cursor = load_card_data(cursor, *file, LoadMode::full);
        }
        if (parts.size() > 1) {
            if (std::unique_ptr<TextFile> file = open_text_file("b.dat", TextMode::read)) {
                // Loading goes on from the cursor the first load returned, so both files share one
                // pool.
                cursor = load_card_data(cursor, *file, LoadMode::cards_only);
            }
        }
        // Must come before the checks and the deals, which both rely on a deal size within its
        // limits.
        GameSettings.deal_size = std::clamp(GameSettings.deal_size, MIN_DEAL_SIZE, MAX_DEAL_SIZE);
        check_tables_after_loading(cursor);

        // Seeding from the input's size makes a run repeatable. The cast keeps 16 bits, so 65537
        // bytes seed 1.
        seed_random(static_cast<uint16_t>(size));
        for (int round = 0; round < 400 && Deck.deck_count > 0; ++round) {
            const int16_t before = Deck.deck_count;
            deal_round();
            // The deal is measured by how far the deck shrank: 7 cards at a deal size of 5 give 5,
            // then 2.
            const int16_t dealt = static_cast<int16_t>(before - Deck.deck_count);
            require(dealt == std::min(before, GameSettings.deal_size), "cards dealt");
            check_dealt_slots(dealt);
        }
    });
    reset_tables();
    return 0;
}
