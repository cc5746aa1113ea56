// The card boxes: each dealt card as a numbered box at its slot's position, its phrases inside.
//
// A box at (x, y) covers columns x to x + 23 and rows y to y + 7: the full-width number at
// (x + 2, y), the frame on rows y + 1 to y + 7, the phrases from (x + 2, y + 2), one per row.
#pragma once

#include <cstdint>

#include "tables/tables.hpp"

namespace nuerata {

enum class BoxMode : int16_t {
    normal = 0,
    current = 1,  // the current card: number and frame reversed
};

// A box's width and the room for phrases inside it: five rows of twenty columns, two columns in.
inline constexpr int CARD_BOX_COLUMNS = 24;
inline constexpr int CARD_TEXT_OFFSET = 2;
inline constexpr int CARD_TEXT_COLUMNS = 20;
inline constexpr int CARD_TEXT_ROWS = 5;

// Draws the number and frame of `slot` and blanks its interior.
void draw_card_box(int16_t slot, BoxMode mode);
// Writes the phrases of `slot`, phrase `highlight` reversed (NO_SELECTION for none); a card whose
// phrase is in the work shows them all in blue.
void draw_card_phrases(int16_t slot, int16_t highlight);

}  // namespace nuerata
