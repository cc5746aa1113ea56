/*
 * Acts as an 80 by 25 terminal: the bytes fed in are split into escape sequences and characters,
 * which move a cursor and fill a grid of cells for tests to read back. Unexpected input becomes a
 * test failure where it is met, and feeding goes on after it. The cursor, attributes, wrapping
 * mode and pending wrap carry over from one call to the next, so the order of the bytes matters.
 * Characters are decoded by the C library, so a UTF-8 locale must be in force before any are fed.
 */
#include "support/fake_terminal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cwchar>

#include "support/text_columns.hpp"

namespace nuerata::testing_support {

namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 25;

}  // namespace

FakeTerminal::FakeTerminal(Ambiguous ambiguous, bool strict)
    : ambiguous_(ambiguous), strict_(strict), cells_(COLUMNS * ROWS) {}

// Columns and rows count from 1, as in cursor sequences: (1, 1) is cell 0 and (80, 25) is cell
// 1999. Callers keep both within the screen.
FakeTerminal::Cell& FakeTerminal::at(int column, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)];
}

const FakeTerminal::Cell& FakeTerminal::at(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)];
}

void FakeTerminal::feed(std::string_view more) {
    // A sequence or character may be split between calls, so the rest of the last call goes in
    // front: E3 81 and then 82 draws one あ.
    const std::string bytes = pending_ + std::string(more);
    pending_.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        std::size_t next = 0;
        if (byte == 0x1B) {
            next = escape(bytes, i);
        } else if (byte < 0x20 || byte == 0x7F) {
            // Carriage return and newline are refused too; the cursor moves only by CSI sequences
            // and by drawing.
            ADD_FAILURE() << "control byte " << int{byte} << " sent";
            next = i + 1;
        } else {
            next = character(bytes, i);
        }
        // Zero cannot be mistaken for a position, since anything consumed ends at least one byte
        // past i.
        if (next == 0) {  // cut short: wait for the rest
            pending_ = bytes.substr(i);
            return;
        }
        i = next;
    }
}

std::size_t FakeTerminal::escape(std::string_view bytes, std::size_t start) {
    if (start + 1 >= bytes.size()) {
        return 0;
    }
    if (bytes[start + 1] != '[') {
        ADD_FAILURE() << "an escape sequence other than CSI";
        // Only the ESC is skipped; the bytes after it are taken as ordinary input.
        return start + 1;
    }
    std::size_t end = start + 2;
    // The first byte from 0x40 to 0x7E ends the sequence: in ESC [5;12H that is H, which leaves
    // "5;12" as the parameters.
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
        ++end;
    }
    if (end >= bytes.size()) {
        return 0;
    }
    const std::string parameters(bytes.substr(start + 2, end - start - 2));
    const char final = bytes[end];
    // A private marker (CSI > 4 m, CSI ? 25 l) makes a sequence another one.
    const bool drawn =
        (parameters.empty() || std::isdigit(static_cast<unsigned char>(parameters[0])) != 0 ||
         parameters[0] == ';') &&
        std::string_view("JmHABCDEFGd").find(final) != std::string_view::npos;
    // Switching the wrapping does not count as drawing, so these two are also recorded below, and
    // fail when strict.
    if (parameters == "?7" && (final == 'l' || final == 'h')) {
        autowrap_ = final == 'h';
    }
    if (!drawn) {
        if (strict_) {
            ADD_FAILURE() << "unexpected sequence CSI " << parameters << final;
        }
        other_sequences_.push_back(std::string(bytes.substr(start, end - start + 1)));
    } else if (final == 'J') {
        // Another parameter fails the test but clears the screen all the same. The cells start
        // afresh, draw counts included, while the cursor, attributes and pending wrap stay.
        EXPECT_EQ(parameters, "2");
        cells_.assign(COLUMNS * ROWS, Cell{});
    } else if (final == 'm') {
        apply_style(parameters);
    } else {
        move_cursor(final, parameters);
    }
    return end + 1;
}

namespace {

// The numbers of a parameter string ("5;12", ";3", ""), an empty one as 0.
std::vector<int> numbers_of(const std::string& parameters) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find(';', start);
        // For the last piece end is npos, and substr cuts the huge length at the end of the
        // string.
        const std::string piece = parameters.substr(start, end - start);
        int number = 0;
        for (const char digit : piece) {
            if (digit < '0' || digit > '9') {
                ADD_FAILURE() << "odd parameters " << parameters;
                // Without numbers a cursor move falls back on its defaults of 1, and a style
                // change does nothing.
                return {};
            }
            number = number * 10 + (digit - '0');
        }
        numbers.push_back(number);
        if (end == std::string::npos) {
            return numbers;
        }
        start = end + 1;
    }
}

}  // namespace

void FakeTerminal::move_cursor(char final, const std::string& parameters) {
    const std::vector<int> numbers = numbers_of(parameters);
    // A missing or zero parameter is 1.
    const auto parameter = [&numbers](std::size_t i) {
        return i < numbers.size() && numbers[i] > 0 ? numbers[i] : 1;
    };
    const bool horizontal_relative = final == 'C' || final == 'D';
    if (horizontal_relative && wrap_pending_) {
        ADD_FAILURE() << "a move along the row from the last column: terminals differ there";
    }
    switch (final) {
        case 'H':
            if (numbers.size() > 2) {
                ADD_FAILURE() << "odd cursor move " << parameters;
            }
            row_ = parameter(0);
            column_ = parameter(1);
            break;
        case 'A':
            row_ -= parameter(0);
            break;
        case 'B':
            row_ += parameter(0);
            break;
        case 'C':
            column_ += parameter(0);
            break;
        case 'D':
            column_ -= parameter(0);
            break;
        case 'E':
            row_ += parameter(0);
            column_ = 1;
            break;
        case 'F':
            row_ -= parameter(0);
            column_ = 1;
            break;
        case 'G':
            column_ = parameter(0);
            break;
        case 'd':
            row_ = parameter(0);
            break;
    }
    EXPECT_TRUE(row_ >= 1 && row_ <= ROWS && column_ >= 1 && column_ <= COLUMNS)
        << "a move off the screen to row " << row_ << ", column " << column_;
    // After a failed check the cursor is brought back onto the screen, so that later drawing still
    // addresses cells inside the grid.
    row_ = std::clamp(row_, 1, ROWS);
    column_ = std::clamp(column_, 1, COLUMNS);
    // A move ends the pending wrap even if it lands on column 80 again, so the next character is
    // drawn there.
    wrap_pending_ = false;
}

// The numbers act from left to right: "0;31" resets and then sets the foreground. An empty string
// reads as a single 0 and so resets everything.
void FakeTerminal::apply_style(const std::string& parameters) {
    for (const int number : numbers_of(parameters)) {
        if (number == 0) {
            attributes_ = Attributes{};
        } else if ((number >= 30 && number <= 37) || (number >= 90 && number <= 97)) {
            attributes_.foreground = number;
        } else if (number >= 40 && number <= 47) {
            attributes_.background = number;
        } else if (number == 7) {
            attributes_.reverse = true;
        } else if (number == 27) {
            attributes_.reverse = false;
        } else {
            ADD_FAILURE() << "unexpected attribute " << number;
        }
    }
}

int FakeTerminal::columns_of(char32_t cp) const {
    int columns = ::wcwidth(static_cast<wchar_t>(cp));
    // Combining characters (0) and unprintable ones (-1) end up here; counting them as one column
    // keeps the cursor advancing.
    if (columns < 1) {
        ADD_FAILURE() << "U+" << std::hex << uint32_t{cp} << " has no width";
        return 1;
    }
    // On a wide terminal, characters from U+0080 up that wcwidth gives one column take two.
    // Halfwidth katakana, U+FF61 to U+FF9F, keep one.
    if (ambiguous_ == Ambiguous::wide && columns == 1 && cp >= 0x80 &&
        !(cp >= 0xFF61 && cp <= 0xFF9F)) {
        columns = 2;
    }
    return columns;
}

std::size_t FakeTerminal::character(std::string_view bytes, std::size_t start) {
    // The state starts fresh each time because feed hands over a cut character again from its
    // first byte.
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t length =
        std::mbrtowc(&wide, bytes.data() + start, bytes.size() - start, &state);
    if (length == static_cast<std::size_t>(-2)) {
        return 0;
    }
    // The error result, -1 as a size_t, is also above 4. Skipping one byte lets decoding start
    // again at the next.
    if (length == 0 || length > 4) {
        ADD_FAILURE() << "not UTF-8";
        return start + 1;
    }
    const char32_t cp = static_cast<char32_t>(wide);
    if ((cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
        ADD_FAILURE() << "C1 control or separator U+" << std::hex << uint32_t{cp};
    }
    put(bytes.substr(start, length), columns_of(cp));
    return start + length;
}

void FakeTerminal::put(std::string_view text, int columns) {
    // At column 80 a one-column character still fits, while a two-column one would reach 81. What
    // does not fit is dropped, never carried to the next row; it passes without a failure only
    // with wrapping off and clipping allowed.
    const bool fits = !wrap_pending_ && column_ + columns - 1 <= COLUMNS;
    if (!fits && !autowrap_ && clipping_allowed_) {
        return;
    }
    EXPECT_FALSE(wrap_pending_) << "drawn past the last column: the terminal would wrap";
    EXPECT_LE(column_ + columns - 1, COLUMNS) << "a character across the right edge";
    if (wrap_pending_ || column_ + columns - 1 > COLUMNS) {
        return;
    }
    // Overwriting one half of a wide character blanks the other. With one at columns 5 and 6,
    // drawing at 6 clears 5, and drawing a narrow one at 5 clears 6.
    for (int c = column_; c < column_ + columns; ++c) {
        if (at(c, row_).covered && c > 1) {
            at(c - 1, row_) = Cell{};
        }
        if (c < COLUMNS && at(c + 1, row_).covered) {
            at(c + 1, row_) = Cell{};
        }
    }
    // The draw count continues from the cell being replaced.
    at(column_, row_) =
        Cell{std::string(text), false, attributes_, at(column_, row_).times_drawn + 1};
    // The second column holds no text, so reading a row gives a wide character once.
    for (int c = column_ + 1; c < column_ + columns; ++c) {
        at(c, row_) = Cell{"", true, attributes_};
    }
    column_ += columns;
    // Filling column 80 leaves the cursor there with the wrap pending, until a move clears it.
    if (column_ > COLUMNS) {
        column_ = COLUMNS;
        wrap_pending_ = true;
    }
}

// Gives one sequence that sets the cell's whole style from a reset, foreground before background
// whatever order they were sent in: foreground 31 with reverse is ESC [0;31;7m.
std::string FakeTerminal::style(int column, int row) const {
    const Attributes& attributes = at(column, row).attributes;
    std::string sequence = "\x1b[0";
    for (const int code : {attributes.foreground, attributes.background}) {
        if (code != 0) {
            sequence += ";" + std::to_string(code);
        }
    }
    return sequence + (attributes.reverse ? ";7m" : "m");
}

// A wide character counts at its first column: a range starting on its second half leaves it out,
// and one ending on its first half has it whole.
std::string FakeTerminal::text(int column, int row, int width) const {
    std::string out;
    for (int c = column; c < column + width && c <= COLUMNS; ++c) {
        out += at(c, row).text;
    }
    return out;
}

// Measures with the same rule as drawing, so the result follows the terminal's setting for
// ambiguous characters.
int FakeTerminal::width_of(const std::string& text) const {
    return text_columns(text, [this](char32_t cp) { return columns_of(cp); });
}

bool FakeTerminal::shows(int column, int row, const std::string& expected) const {
    return text(column, row, width_of(expected)) == expected;
}

std::string FakeTerminal::dump() const {
    std::string out;
    for (int r = 1; r <= ROWS; ++r) {
        out += row(r) + "\n";
    }
    return out;
}

}  // namespace nuerata::testing_support
