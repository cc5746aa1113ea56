/*
 * Parses the bytes a program sends and keeps the screen they would leave: a grid of cells, the
 * cursor, the attributes in force and whether a wrap is pending. feed() cuts the stream into
 * pieces, giving those that begin with ESC to escape() and printable ones to character(). Both
 * return the index after what they used, or 0 when the piece is incomplete, and feed() then keeps
 * the rest for the next call. character() decodes and checks, and put() draws with the current
 * attributes. A fault goes to the handler, and if that returns, parsing goes on from a defined
 * state. The reading methods look only at the cells.
 */
#include "support/terminal_model.hpp"

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <sstream>

#include "support/text_columns.hpp"

namespace nuerata::testing_support {

namespace {

// row() in the header has the 80 written out, so a change of width has to be made there as well.
constexpr int COLUMNS = 80;
constexpr int ROWS = 25;

// Whether the numbers of an SGR sequence set a colour (38 and 48 start the 256 and the 24-bit
// ones).
bool sets_a_colour(const std::vector<int>& numbers) {
    // Each number is tested by itself. The channel values of a 24-bit colour are tested too, which
    // does no harm, since the 38 or 48 before them already counts.
    return std::any_of(numbers.begin(), numbers.end(), [](int n) {
        return (n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
               (n >= 100 && n <= 107);
    });
}

std::string hex(uint32_t value) {
    std::ostringstream out;
    out << std::hex << std::uppercase << value;
    return out.str();
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with
// (a continuation byte, C0 or C1 of an overlong form, or past U+10FFFF).
std::size_t utf8_length(unsigned char lead) {
    return lead < 0x80   ? 1
           : lead < 0xC2 ? 0
           : lead < 0xE0 ? 2
           : lead < 0xF0 ? 3
           : lead < 0xF5 ? 4
                         : 0;
}

}  // namespace

// The cells start as blanks whose attributes are not known, because no reset has been seen yet.
TerminalModel::TerminalModel(Ambiguous ambiguous, bool strict, FaultHandler on_fault)
    : ambiguous_(ambiguous),
      strict_(strict),
      on_fault_(std::move(on_fault)),
      cells_(COLUMNS * ROWS) {}

// Columns and rows count from 1: (1, 1) is index 0 and (80, 25) is 24 * 80 + 79 = 1999. The range
// is not checked here, so callers have to stay on the screen.
TerminalModel::Cell& TerminalModel::at(int column, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)];
}

const TerminalModel::Cell& TerminalModel::at(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * COLUMNS + column - 1)];
}

// A piece that was cut is parsed again from its first byte: "\x1b[3" waits in pending_, and a
// following "1m" completes it to "\x1b[31m". The result therefore does not depend on how the
// output was split into reads.
void TerminalModel::feed(std::string_view more) {
    const std::string bytes = pending_ + std::string(more);
    pending_.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // 0 is free to mean "cut short", since a finished piece ends at an index past i.
        std::size_t next = 0;
        if (byte == 0x1B) {
            next = escape(bytes, i);
        } else if (byte < 0x20 || byte == 0x7F) {
            fault("control byte " + std::to_string(byte) + " sent");
            next = i + 1;
        } else {
            next = character(bytes, i);
        }
        if (next == 0) {  // cut short: wait for the rest
            pending_ = bytes.substr(i);
            return;
        }
        i = next;
    }
}

std::size_t TerminalModel::device_control_string(std::string_view bytes, std::size_t start) {
    const std::size_t end = bytes.find("\x1b\\", start + 2);
    if (end == std::string_view::npos) {
        return 0;
    }
    const std::string sequence(bytes.substr(start, end + 2 - start));
    if (strict_) {
        fault("unexpected device control string");
    } else {
        other_sequences_.push_back(sequence);
    }
    return end + 2;
}

// Handles one sequence beginning at `start`. Both the byte after ESC and the final byte have to be
// there before anything is changed, so a sequence that is parsed again after a cut takes effect
// once.
std::size_t TerminalModel::escape(std::string_view bytes, std::size_t start) {
    if (start + 1 >= bytes.size()) {
        return 0;
    }
    if (bytes[start + 1] == 'P') {
        return device_control_string(bytes, start);
    }
    if (bytes[start + 1] != '[') {
        fault("an escape sequence other than CSI");
        // Only the ESC is skipped; the byte after it is then read as ordinary input.
        return start + 1;
    }
    std::size_t end = start + 2;
    // A CSI sequence ends at the first byte from 0x40 to 0x7E. In "\x1b[5;12H" the parameters are
    // "5;12" and the final byte is H.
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
    // Autowrap is followed here although the sequence does not count as drawn, because put() needs
    // it to decide about clipping.
    if (parameters == "?7" && (final == 'l' || final == 'h')) {
        autowrap_ = final == 'h';
    }
    if (!drawn) {
        if (strict_) {
            fault("unexpected sequence CSI " + parameters + final);
        }
        other_sequences_.push_back(std::string(bytes.substr(start, end - start + 1)));
    } else if (final == 'J') {
        if (parameters != "2") {
            fault("a clear other than the whole screen: CSI " + parameters + "J");
        }
        // Clearing also sets the draw counts back to 0, but leaves the cursor and a pending wrap
        // as they were.
        cells_.assign(COLUMNS * ROWS, Cell{" ", false, attributes_, 0});
    } else if (final == 'm') {
        attributes_ = with_sgr(attributes_, parameters);
        // Once true this stays true; a later reset does not take it back.
        colour_was_set_ = colour_was_set_ || sets_a_colour(numbers_of(parameters));
    } else {
        move_cursor(final, parameters);
    }
    return end + 1;
}

// The numbers of a parameter string ("5;12", ";3", ""), an empty one as 0.
std::vector<int> TerminalModel::numbers_of(const std::string& parameters) const {
    // The list has one number more than there are semicolons: "" gives {0} and ";3" gives {0, 3}.
    // Callers rely on this, as an empty SGR sequence thereby becomes a reset.
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find(';', start);
        // For the last piece `end` is npos, and substr cuts the huge count down to the end of the
        // string.
        const std::string piece = parameters.substr(start, end - start);
        int number = 0;
        for (const char digit : piece) {
            // Testing the number before the next digit is added keeps it at 99999 or less, so it
            // cannot overflow. Odd parameters give an empty list, which move_cursor() reads as all
            // ones and with_sgr() as no change.
            if (digit < '0' || digit > '9' || number > 9999) {
                fault("odd parameters " + parameters);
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

// "5;12" with H goes to row 5, column 12, and no parameters go to the top left corner. The
// position may leave the screen inside the switch and is checked once after it.
void TerminalModel::move_cursor(char final, const std::string& parameters) {
    const std::vector<int> numbers = numbers_of(parameters);
    // A missing or zero parameter is 1.
    const auto parameter = [&numbers](std::size_t i) {
        return i < numbers.size() && numbers[i] > 0 ? numbers[i] : 1;
    };
    const bool horizontal_relative = final == 'C' || final == 'D';
    // With a wrap pending, column_ is still 80 although that cell is already filled, so a relative
    // move has no agreed starting point.
    if (horizontal_relative && wrap_pending_) {
        fault("a move along the row from the last column: terminals differ there");
    }
    switch (final) {
        case 'H':
            if (numbers.size() > 2) {
                fault("odd cursor move " + parameters);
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
    // The check comes before the clamp so that the message tells the position asked for. The clamp
    // then keeps at() within the cells if the handler returns.
    if (row_ < 1 || row_ > ROWS || column_ < 1 || column_ > COLUMNS) {
        fault("a move off the screen to row " + std::to_string(row_) + ", column " +
              std::to_string(column_));
    }
    row_ = std::clamp(row_, 1, ROWS);
    column_ = std::clamp(column_, 1, COLUMNS);
    // Every move cancels the pending wrap, so a sender can fill column 80 and carry on elsewhere
    // without a fault.
    wrap_pending_ = false;
}

// Works on a copy: escape() stores the result as the new state, while attributes_of() starts from
// the defaults and leaves the screen alone. Numbers apply from left to right, so "0;7" ends in
// reverse video and "7;0" does not.
TerminalModel::Attributes TerminalModel::with_sgr(Attributes attributes,
                                                  const std::string& parameters) const {
    const std::vector<int> numbers = numbers_of(parameters);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        if ((number == 38 || number == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
            // "38;2;0;128;255" gives 0x0080FF: each channel shifts the earlier ones up by eight
            // bits.
            uint32_t rgb = 0;
            for (std::size_t channel = i + 2; channel <= i + 4; ++channel) {
                if (numbers[channel] < 0 || numbers[channel] > 255) {
                    fault("a colour channel out of range: " + parameters);
                }
                // The mask keeps a channel that was out of range from spilling into its
                // neighbours.
                rgb = rgb << 8 | static_cast<uint32_t>(numbers[channel] & 0xFF);
            }
            (number == 38 ? attributes.foreground : attributes.background) = number;
            (number == 38 ? attributes.foreground_rgb : attributes.background_rgb) = rgb;
            // Together with the loop's own step this passes all five numbers, so that a channel
            // value such as 7 is not taken for reverse video.
            i += 4;
        } else if (number == 0) {
            attributes = Attributes{};
            // Only a reset makes the state known, since other codes leave part of the earlier
            // state standing.
            attributes.known = true;
        } else if ((number >= 30 && number <= 37) || (number >= 90 && number <= 97)) {
            attributes.foreground = number;
        } else if ((number >= 40 && number <= 47) || (number >= 100 && number <= 107)) {
            attributes.background = number;
        } else if (number == 39) {
            attributes.foreground = 0;
        } else if (number == 49) {
            attributes.background = 0;
        } else if (number == 7 || number == 27) {
            attributes.reverse = number == 7;
        } else if (number == 4 || number == 24) {
            attributes.underline = number == 4;
        } else {
            fault("unexpected attribute " + std::to_string(number));
        }
    }
    return attributes;
}

TerminalModel::Attributes TerminalModel::attributes_of(std::string_view sgr_sequence) const {
    if (sgr_sequence.size() < 3 || sgr_sequence.substr(0, 2) != "\x1b[" ||
        sgr_sequence.back() != 'm') {
        fault("not an SGR sequence");
        return {};
    }
    // Drops the two bytes in front and the final m: "\x1b[0;7m" has 6 bytes, and the 3 from index
    // 2 are "0;7".
    return with_sgr(Attributes{}, std::string(sgr_sequence.substr(2, sgr_sequence.size() - 3)));
}

int TerminalModel::columns_of(char32_t cp) const {
    // wcwidth gives -1 for an unprintable character and 0 for a combining one. Both are faults,
    // and the 1 returned lets put() go on with a usable width.
    int columns = ::wcwidth(static_cast<wchar_t>(cp));
    if (columns < 1) {
        fault("U+" + hex(cp) + " has no width");
        return 1;
    }
    if (ambiguous_ == Ambiguous::wide && columns == 1 && cp >= 0x80 &&
        !(cp >= 0xFF61 && cp <= 0xFF9F)) {
        columns = 2;
    }
    return columns;
}

// Decodes one UTF-8 character and draws it if it is valid. Invalid bytes are reported and skipped
// without touching the cells.
std::size_t TerminalModel::character(std::string_view bytes, std::size_t start) {
    const unsigned char lead = static_cast<unsigned char>(bytes[start]);
    const std::size_t length = utf8_length(lead);
    if (length == 0) {
        fault("not UTF-8: a sequence starts with byte " + hex(lead));
        return start + 1;
    }
    // The shift leaves a mask for the lead byte's own bits: for length 3 it is 0x0F, so E2
    // contributes 2.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (start + k == bytes.size()) {
            return 0;
        }
        const unsigned char next = static_cast<unsigned char>(bytes[start + k]);
        if ((next & 0xC0) != 0x80) {
            fault("not UTF-8: a sequence cut short");
            // Parsing resumes at the byte that did not fit, as it may itself start a character or
            // an escape sequence.
            return start + k;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    // Indexed by length, this is the smallest code point that needs so many bytes. E0 82 80
    // decodes to 0x80, which is below 0x800 and so overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        fault("not UTF-8: overlong, a surrogate or too large, U+" + hex(cp));
        return start + length;
    }
    if ((cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
        // Unlike the checks above, this one does not return: the character is still drawn.
        fault("C1 control or separator U+" + hex(cp));
    }
    put(bytes.substr(start, length), columns_of(cp));
    return start + length;
}

// Everything that can refuse the character is checked before the first change, so a refused one
// leaves cells and cursor as they were.
void TerminalModel::put(std::string_view text, int columns) {
    // Two columns fit from column 79 (79 + 2 - 1 = 80) but not from column 80.
    const bool fits = !wrap_pending_ && column_ + columns - 1 <= COLUMNS;
    if (!fits && !autowrap_ && clipping_allowed_) {
        return;
    }
    if (wrap_pending_) {
        fault("drawn past the last column: the terminal would wrap");
        return;
    }
    if (column_ + columns - 1 > COLUMNS) {
        fault("a character across the right edge");
        return;
    }
    // Clears halves that would be left over, and has to run before the new cells are written. With
    // a wide character in columns 10 and 11, drawing a narrow one at 11 blanks 10, and drawing it
    // at 10 blanks 11.
    for (int c = column_; c < column_ + columns; ++c) {
        // The blank left of the character's other half has no attributes to rely on:
        // terminals differ there.
        if (at(c, row_).covered && c > 1) {
            at(c - 1, row_) = Cell{};
        }
        if (c < COLUMNS && at(c + 1, row_).covered) {
            at(c + 1, row_) = Cell{};
        }
    }
    at(column_, row_) =
        Cell{std::string(text), false, attributes_, at(column_, row_).times_drawn + 1};
    for (int c = column_ + 1; c < column_ + columns; ++c) {
        // The empty text lets text() give a wide character once, and `covered` marks the cell as
        // its second half for later overwrites.
        at(c, row_) = Cell{"", true, attributes_, 0};
    }
    column_ += columns;
    if (column_ > COLUMNS) {
        // The cursor stays in the last column, as on a real terminal. Another character now is a
        // fault or is clipped, until a move clears the flag.
        column_ = COLUMNS;
        wrap_pending_ = true;
    }
}

// The order is fixed as reset, foreground, background, reverse, underline, so equal attributes
// give equal strings. A 24-bit foreground of 0x0080FF adds ";38;2;0;128;255", and a default colour
// adds nothing.
std::string TerminalModel::style(int column, int row) const {
    const Attributes& attributes = at(column, row).attributes;
    std::string sequence = "\x1b[0";
    const auto add = [&sequence](int code, uint32_t rgb) {
        if (code == 38 || code == 48) {
            sequence += ";" + std::to_string(code) + ";2;" + std::to_string(rgb >> 16) + ";" +
                        std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF);
        } else if (code != 0) {
            sequence += ";" + std::to_string(code);
        }
    };
    add(attributes.foreground, attributes.foreground_rgb);
    add(attributes.background, attributes.background_rgb);
    return sequence + (attributes.reverse ? ";7" : "") + (attributes.underline ? ";4" : "") + "m";
}

std::string TerminalModel::text(int column, int row, int width) const {
    std::string out;
    // Columns past the right edge are left out. A wide character that starts in the last column
    // asked for is still given whole.
    for (int c = column; c < column + width && c <= COLUMNS; ++c) {
        out += at(c, row).text;
    }
    return out;
}

// Measures with columns_of(), so the ambiguous setting counts here as in drawing, and a character
// without width is reported as a fault.
int TerminalModel::width_of(const std::string& text) const {
    return text_columns(text, [this](char32_t cp) { return columns_of(cp); });
}

// Text that would run past the right edge cannot match, because text() stops there.
bool TerminalModel::shows(int column, int row, const std::string& expected) const {
    return text(column, row, width_of(expected)) == expected;
}

std::string TerminalModel::dump() const {
    std::string out;
    for (int r = 1; r <= ROWS; ++r) {
        out += row(r) + "\n";
    }
    return out;
}

}  // namespace nuerata::testing_support
