#include "services/cell_text/yes_no_question.hpp"

#include <string>
#include <string_view>

#include "text/sjis_literal.hpp"

namespace nuerata {

bool asks_yes_or_no(const TextScreen& screen) {
    const std::string_view mark = "（ｙ／ｎ）"_sjis;
    std::string row;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        row.clear();
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            row += static_cast<char>(screen.cell(column, r).byte);
        }
        if (row.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace nuerata
