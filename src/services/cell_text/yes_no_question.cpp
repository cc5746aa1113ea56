#include "services/cell_text/yes_no_question.hpp"

#include <array>
#include <string_view>

#include "text/sjis_literal.hpp"

namespace nuerata {

bool asks_yes_or_no(const TextScreen& screen) {
    const std::string_view mark = "（ｙ／ｎ）"_sjis;
    // A row's bytes in an array of its own: the page asks at every change of the screen, and a
    // string built a byte at a time cost it more than the rest of that change's reading.
    std::array<char, SCREEN_COLUMNS> row{};
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            row[column - 1] = static_cast<char>(screen.cell(column, r).byte);
        }
        if (std::string_view(row.data(), row.size()).find(mark) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace nuerata
