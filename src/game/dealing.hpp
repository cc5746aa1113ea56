// Dealing: the random generator, the draw of a round's cards and the split into phrases.
#pragma once

#include <cstdint>

namespace nuerata {

// Characters of a card's text the split reads: the rest of a longer line is lost.
inline constexpr uint16_t SPLIT_CHARS = 100;

// The generator's state becomes `seed`, zero-extended.
void seed_random(uint16_t seed);
// The next value, 0 to 32,767: bits 16 to 30 of state * 22695477 + 1.
int16_t next_random();

// Deals the round's cards into slots 0 up at random, without replacement, then splits each.
// When the deck holds fewer cards than the deal size only those are dealt, and the slots left
// over hold no card.
void deal_round();
// Removes entry `index` from the deck; the entries above it move down one place.
void remove_from_deck(int16_t index);
// Fills the slot's phrases from a card text: up to five phrases of at most 22 characters, the
// fields of its first line between commas, empty fields skipped.
void split_card(const char* card_text, int16_t slot);

}  // namespace nuerata
