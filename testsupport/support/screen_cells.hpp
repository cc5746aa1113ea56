// Reading the emulated screen cell by cell: raw Shift-JIS bytes and styles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/text_screen.hpp"

namespace nuerata {

// The bytes of `width` cells from (column, row).
inline std::string cell_bytes(const HeadlessMachine& m, int column, int row, int width) {
    std::string bytes;
    for (int c = column; c < column + width; ++c) {
        bytes += static_cast<char>(m.screen().cell(c, row).byte);
    }
    return bytes;
}

// The columns from `column` to `column + width - 1` whose style is not `style`.
inline std::vector<int> columns_not_in_style(const HeadlessMachine& m, int column, int row,
                                             int width, uint16_t style) {
    std::vector<int> columns;
    for (int c = column; c < column + width; ++c) {
        if (m.style(c, row) != style) {
            columns.push_back(c);
        }
    }
    return columns;
}

// Fills the whole screen with `byte` in `style`, so that any cell a drawing misses, and any
// scrolling, shows.
inline void fill_screen(int byte, uint16_t style = STYLE_NORMAL) {
    set_style(style);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        move_to(1, row);
        // A full row leaves the next character's wrap pending; move_to cancels it, so even
        // row 25 fills without scrolling.
        write_styled("%s", std::string(SCREEN_COLUMNS, static_cast<char>(byte)).c_str());
    }
    set_style(STYLE_NORMAL);
}

}  // namespace nuerata
