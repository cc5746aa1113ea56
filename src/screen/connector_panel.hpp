// The connector panel and the symbol row, inside the frame of draw_connector_frame.
//
// The panel shows a window of 15 connectors on rows 5-19 from column 75; the symbol row shows
// the four punctuation marks on the panel's bottom border (row 20) while one is being chosen.
#pragma once

#include <cstdint>

#include "tables/tables.hpp"

namespace nuerata {

inline constexpr int16_t CONNECTOR_WINDOW_ROWS = 15;
// Columns a connector has before the screen's edge; a longer one wraps onto the next row.
inline constexpr int CONNECTOR_COLUMNS = 6;

// Shows the connectors from index `top`, connector `selected` reversed (NO_SELECTION for none).
void draw_connector_panel(int16_t selected, int16_t top);
// Shows the symbol row with symbol `selected` (0-3) reversed; NO_SELECTION restores the bottom
// border.
void draw_symbol_row(int16_t selected);

}  // namespace nuerata
