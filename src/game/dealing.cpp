#include "game/dealing.hpp"

#include <algorithm>
#include <cstring>

#include "tables/tables.hpp"
#include "text/sjis.hpp"

namespace nuerata {

namespace {

// The linear congruence of rand() in Borland's C libraries, with which MS-DOS programs of the
// original's day were built: state * 22695477 + 1 modulo 2^32, the value its bits 16 to 30.
constexpr uint32_t RANDOM_MULTIPLIER = 22695477;
constexpr uint32_t RANDOM_INCREMENT = 1;
// Values run from 0 to 32,767; a draw scales one to an index of the deck by this range.
constexpr int32_t RANDOM_RANGE = 32768;

uint32_t random_state = 0;

// The split's work buffers: 100 characters of up to two bytes each, and a terminator.  The
// original kept 100 characters of a card too, in 200-byte buffers: one byte short of the
// terminator after 100 two-byte characters.
constexpr std::size_t SPLIT_BUFFER_SIZE = 2 * SPLIT_CHARS + 1;

void clear_slot(DealSlotRecord& slot) {
    slot.dealt_card = nullptr;
    std::memset(slot.phrases, 0, sizeof slot.phrases);
    slot.phrase_count = 0;
    slot.used = SLOT_FREE;
}

}  // namespace

void seed_random(uint16_t seed) {
    random_state = seed;
}

int16_t next_random() {
    random_state = random_state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return static_cast<int16_t>((random_state >> 16) & 0x7FFF);
}

void remove_from_deck(int16_t index) {
    if (index < 0 || index >= Deck.deck_count) {
        return;
    }
    for (int16_t i = index; i + 1 < Deck.deck_count; ++i) {
        Deck.deck_cards[i] = Deck.deck_cards[i + 1];
    }
    --Deck.deck_count;
    Deck.deck_cards[Deck.deck_count] = nullptr;
}

void deal_round() {
    // The loader keeps the deal size within the slots; a deck smaller than the deal gives what
    // it holds.
    const int16_t dealt = std::min(GameSettings.deal_size, Deck.deck_count);
    for (int16_t i = 0; i < SLOT_COUNT; ++i) {
        if (i >= dealt) {
            clear_slot(DealSlot[i]);
            continue;
        }
        DealSlot[i].used = SLOT_FREE;
        const int32_t r = next_random();
        const int32_t index = (r * static_cast<int32_t>(Deck.deck_count)) / RANDOM_RANGE;
        DealSlot[i].dealt_card = Deck.deck_cards[index];
        remove_from_deck(static_cast<int16_t>(index));
    }
    for (int16_t i = 0; i < SLOT_COUNT && i < dealt; ++i) {
        split_card(DealSlot[i].dealt_card, i);
    }
}

void split_card(const char* card_text, int16_t slot_index) {
    if (slot_index < 0 || slot_index >= SLOT_COUNT) {
        return;
    }
    DealSlotRecord& slot = DealSlot[slot_index];
    char card[SPLIT_BUFFER_SIZE] = {};
    char first_line[SPLIT_BUFFER_SIZE] = {};
    if (card_text != nullptr) {
        copy_chars(card, card_text, SPLIT_CHARS);
    }
    std::memset(slot.phrases, 0, sizeof slot.phrases);
    if (const char* line = next_token(card, "\n")) {
        copy_chars(first_line, line, SPLIT_CHARS);
    }
    slot.phrase_count = 1;
    if (const char* phrase = next_token(first_line, ",")) {
        copy_chars(slot.phrases[0], phrase, PHRASE_CHARS);
    }
    for (int16_t field = 1; field < PHRASES_PER_CARD; ++field) {
        if (const char* phrase = next_token(nullptr, ",")) {
            copy_chars(slot.phrases[field], phrase, PHRASE_CHARS);
            ++slot.phrase_count;
        }
    }
}

}  // namespace nuerata
