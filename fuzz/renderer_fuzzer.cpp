// The terminal renderer on any screen: the game writes any bytes anywhere, in any style, and
// the renderer sends frame after frame.  What it sends is valid UTF-8 whose only control is the
// ESC of its own cursor moves, clears and colours (no other C0, no C1, no OSC, DCS, APC or PM
// from the data), it never leans on the terminal's line wrap, and a terminal that follows it
// shows exactly the frame of the screen.
// The input: commands of the form <op> <argument>..., one frame drawn after each "@@" part.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "hosts/terminal/renderer.hpp"
#include "platform/text_screen.hpp"

namespace nuerata::fuzzing {
namespace {

// A terminal that knows what the renderer sends: CSI row;column H, CSI 2J, CSI ...m and text.
class ModelTerminal {
  public:
    explicit ModelTerminal(AmbiguousWidth width) : width_(width) {}

    void apply(std::string_view out) {
        for (std::size_t i = 0; i < out.size();) {
            const unsigned char byte = static_cast<unsigned char>(out[i]);
            if (byte == 0x1B) {
                i = apply_sequence(out, i);
                continue;
            }
            require(byte >= 0x20 && byte != 0x7F, "a control byte in the output");
            const std::size_t length = utf8_length(out, i);
            const char32_t cp = decode(out.substr(i, length));
            require(cp >= 0xA0 || cp < 0x7F, "a C1 control in the output");
            put(out.substr(i, length), cp);
            i += length;
        }
    }

    // The terminal shows the frame: every column's text and style.
    void expect_shows(const TerminalFrame& frame) {
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const TerminalCell& cell = frame[i];
            if (cell.length == 0) {
                continue;  // the second column of a wide character
            }
            // A character drawn as two narrow ones (a box line in a narrow terminal) fills two
            // columns of the model.
            const std::string_view expected(cell.text.data(), cell.length);
            const std::string_view first = cells_[i].text();
            bool same = expected.substr(0, first.size()) == first;
            if (same && first.size() < expected.size()) {
                same = (i + 1) % SCREEN_COLUMNS != 0 &&
                       expected.substr(first.size()) == cells_[i + 1].text();
            }
            require(same, "the terminal shows another character", first);
            if (cell.style != last_style_) {
                last_style_ = cell.style;
                const std::string full = style_sequence(cell.style);
                last_attributes_ = with_sgr(Attributes{}, full.substr(2, full.size() - 3));
            }
            require(cells_[i].attributes == last_attributes_, "the terminal shows another style");
        }
    }

  private:
    // What the terminal draws a character with: its colours and reverse video, as the SGR
    // sequences it was sent have left them.  Not known until the first full sequence.
    struct Attributes {
        bool known = false;
        int foreground = 39;
        int background = 49;
        bool reverse = false;
        bool operator==(const Attributes&) const = default;
    };

    struct ModelCell {
        char bytes[4] = {' '};
        uint8_t length = 1;
        Attributes attributes;
        std::string_view text() const { return std::string_view(bytes, length); }
    };

    // The attributes after an SGR sequence with `parameters` (between "ESC [" and "m").
    static Attributes with_sgr(Attributes state, std::string_view parameters) {
        std::size_t at = 0;
        do {
            const std::size_t end = std::min(parameters.find(';', at), parameters.size());
            const std::string_view field = parameters.substr(at, end - at);
            const int value = field.empty() ? 0 : std::stoi(std::string(field));
            if (value == 0) {
                state = Attributes{};
                state.known = true;
            } else if (value == 7 || value == 27) {
                state.reverse = value == 7;
            } else if ((value >= 30 && value <= 39) || (value >= 90 && value <= 97)) {
                state.foreground = value;
            } else if ((value >= 40 && value <= 49) || (value >= 100 && value <= 107)) {
                state.background = value;
            } else {
                fail("an attribute the renderer never sends", field);
            }
            at = end + 1;
        } while (at <= parameters.size());
        return state;
    }

    // A move's count: an empty parameter is 1.
    static int count_of(std::string_view parameter) {
        return parameter.empty() ? 1 : std::stoi(std::string(parameter));
    }

    void move_within_screen(int row, int column) {
        require(row >= 1 && row <= SCREEN_ROWS && column >= 1 && column <= SCREEN_COLUMNS,
                "a cursor move off the screen");
        row_ = row;
        column_ = column;
    }

    static std::size_t utf8_length(std::string_view out, std::size_t at) {
        const unsigned char first = static_cast<unsigned char>(out[at]);
        const std::size_t length = first < 0x80   ? 1
                                   : first < 0xC2 ? 0
                                   : first < 0xE0 ? 2
                                   : first < 0xF0 ? 3
                                   : first < 0xF5 ? 4
                                                  : 0;
        require(length != 0 && at + length <= out.size(), "broken UTF-8 in the output",
                out.substr(at, 4));
        for (std::size_t k = 1; k < length; ++k) {
            require((static_cast<unsigned char>(out[at + k]) & 0xC0) == 0x80,
                    "broken UTF-8 in the output", out.substr(at, length));
        }
        return length;
    }

    static char32_t decode(std::string_view bytes) {
        const unsigned char first = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 1) {
            return first;
        }
        char32_t cp = first & (0x7F >> bytes.size());
        for (std::size_t k = 1; k < bytes.size(); ++k) {
            cp = cp << 6 | (static_cast<unsigned char>(bytes[k]) & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        require(cp >= smallest[bytes.size()] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF),
                "overlong or invalid UTF-8 in the output", bytes);
        return cp;
    }

    int columns_of(char32_t cp) const {
        if (is_east_asian_wide(cp)) {
            return 2;
        }
        const bool ambiguous = cp >= 0x80 && !(cp >= 0xFF61 && cp <= 0xFF9F);
        return ambiguous && width_ == AmbiguousWidth::wide ? 2 : 1;
    }

    void put(std::string_view text, char32_t cp) {
        const int columns = columns_of(cp);
        require(row_ >= 1 && column_ >= 1 && column_ + columns - 1 <= SCREEN_COLUMNS,
                "text relies on the line wrap", text);
        ModelCell& cell = cells_[index()];
        std::copy(text.begin(), text.end(), cell.bytes);
        cell.length = static_cast<uint8_t>(text.size());
        cell.attributes = attributes_;
        for (int k = 1; k < columns; ++k) {
            cells_[index() + k].length = 0;
            cells_[index() + k].attributes = attributes_;
        }
        column_ += columns;
    }

    // CSI parameters final: the only escapes the renderer may send.
    std::size_t apply_sequence(std::string_view out, std::size_t at) {
        require(at + 1 < out.size() && out[at + 1] == '[', "an escape other than CSI (OSC, DCS...)",
                out.substr(at, 8));
        std::size_t end = at + 2;
        while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) {
            ++end;
        }
        require(end < out.size(), "a sequence without its end");
        const std::string_view parameters = out.substr(at + 2, end - at - 2);
        switch (out[end]) {
            case 'H': {
                const std::size_t semicolon = parameters.find(';');
                const std::string_view row = parameters.substr(0, semicolon);
                const std::string_view column = semicolon == std::string_view::npos
                                                    ? std::string_view()
                                                    : parameters.substr(semicolon + 1);
                move_within_screen(count_of(row), count_of(column));
                break;
            }
            case 'G':
                move_within_screen(row_, count_of(parameters));
                break;
            case 'C':
                move_within_screen(row_, column_ + count_of(parameters));
                break;
            case 'D':
                move_within_screen(row_, column_ - count_of(parameters));
                break;
            case 'd':
                move_within_screen(count_of(parameters), column_);
                break;
            case 'B':
                move_within_screen(row_ + count_of(parameters), column_);
                break;
            case 'A':
                move_within_screen(row_ - count_of(parameters), column_);
                break;
            case 'E':
                move_within_screen(row_ + count_of(parameters), 1);
                break;
            case 'F':
                move_within_screen(row_ - count_of(parameters), 1);
                break;
            case 'J':
                require(parameters == "2", "a clear other than the whole screen");
                for (ModelCell& cell : cells_) {
                    cell = ModelCell{};
                    cell.attributes = attributes_;
                }
                break;
            case 'm':
                attributes_ = with_sgr(attributes_, parameters);
                break;
            default:
                fail("an unknown sequence", out.substr(at, end + 1 - at));
        }
        return end + 1;
    }

    std::size_t index() const {
        return static_cast<std::size_t>((row_ - 1) * SCREEN_COLUMNS + (column_ - 1));
    }

    AmbiguousWidth width_;
    ModelCell cells_[SCREEN_COLUMNS * SCREEN_ROWS];
    int row_ = 1;
    int column_ = 1;
    Attributes attributes_;  // what the next character is drawn with
    int last_style_ = -1;    // the style last looked up by expect_shows, and its attributes
    Attributes last_attributes_;
};

// Runs the commands of one part on the screen: 'm' column row, 'w' style count bytes...,
// 'n' like 'w' with newlines returning, 'c' clear.  Anything else is written as a byte.
void run_commands(std::string_view part, TextScreen& screen) {
    static constexpr uint16_t styles[] = {STYLE_NORMAL, STYLE_HIGHLIGHT, STYLE_USED};
    for (std::size_t i = 0; i < part.size();) {
        const char op = part[i++];
        auto next = [&] { return i < part.size() ? static_cast<unsigned char>(part[i++]) : 0; };
        switch (op) {
            case 'm': {
                const int column = next() % 82;
                const int row = next() % 27;
                screen.move_to(column, row);
                break;
            }
            case 'w':
            case 'n': {
                const uint16_t style = styles[next() % 3];
                const std::size_t count = std::min<std::size_t>(next(), part.size() - i);
                screen.write(part.substr(i, count), style, op == 'n');
                i += count;
                break;
            }
            case 'c':
                screen.clear();
                break;
            default:
                screen.write(std::string_view(&op, 1), STYLE_NORMAL, true);
        }
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    for (const AmbiguousWidth width : {AmbiguousWidth::narrow, AmbiguousWidth::wide}) {
        TextScreen screen;
        Renderer renderer(width);
        ModelTerminal terminal(width);
        for (const std::string_view part : split_parts(data, size)) {
            run_commands(part, screen);
            std::string out;
            renderer.render(screen, out);
            terminal.apply(out);
            terminal.expect_shows(frame_of(screen, width));
        }
    }
    return 0;
}
