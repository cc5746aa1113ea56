// The terminal renderer on any screen: the game writes any bytes anywhere, in any style, and
// the renderer sends frame after frame.  What it sends is valid UTF-8 whose only control is the
// ESC of its own cursor moves, clears and colours (no other C0, no C1, no OSC, DCS, APC or PM
// from the data), it never leans on the terminal's line wrap, and a terminal that follows it
// shows exactly the frame of the screen.  The terminal is the tests' model
// (support/terminal_model.hpp), strict: it knows absolute and relative cursor moves (CSI H,
// A-G and d), the whole-screen clear, colours, bright colours and reverse video, and UTF-8 text
// as wide as glibc's wcwidth says in a narrow or a wide-ambiguous terminal; anything else it is
// sent is a crash.
// The input: commands of the form <op> <argument>..., one frame drawn after each "@@" part.
#include <algorithm>
#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "hosts/terminal/renderer.hpp"
#include "pc98/text_screen.hpp"
#include "support/terminal_model.hpp"

namespace nuerata::fuzzing {
namespace {

using testing_support::TerminalModel;

// The terminal shows the frame: every column's text and style.
void expect_shows(const TerminalModel& terminal, const TerminalFrame& frame) {
    require(!terminal.cut_short(), "a frame ends inside a sequence or a character");
    int last_style = -1;  // the style last looked up, and its attributes
    TerminalModel::Attributes last_attributes;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const TerminalCell& cell = frame[i];
        if (cell.length == 0) {
            continue;  // the second column of a wide character
        }
        const int column = static_cast<int>(i % SCREEN_COLUMNS) + 1;
        const int row = static_cast<int>(i / SCREEN_COLUMNS) + 1;
        // A character drawn as two narrow ones (a box line in a narrow terminal) fills two
        // columns of the terminal.
        const std::string expected(cell.text.data(), cell.length);
        require(terminal.shows(column, row, expected), "the terminal shows another character",
                terminal.text(column, row, 2));
        if (cell.style != last_style) {
            last_style = cell.style;
            last_attributes = terminal.attributes_of(style_sequence(cell.style));
        }
        require(terminal.attributes(column, row) == last_attributes,
                "the terminal shows another style", terminal.style(column, row));
    }
}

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

// The terminal model's widths are glibc's, in a UTF-8 locale.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        nuerata::fuzzing::fail("no C.UTF-8 locale");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    for (const AmbiguousWidth width : {AmbiguousWidth::narrow, AmbiguousWidth::wide}) {
        TextScreen screen;
        Renderer renderer(width);
        TerminalModel terminal(width == AmbiguousWidth::wide ? TerminalModel::Ambiguous::wide
                                                             : TerminalModel::Ambiguous::narrow,
                               true, [](const std::string& fault) {
                                   fail("the terminal would not show it as sent", fault);
                               });
        for (const std::string_view part : split_parts(data, size)) {
            run_commands(part, screen);
            std::string out;
            renderer.render(screen, out);
            terminal.feed(out);
            expect_shows(terminal, frame_of(screen, width));
        }
    }
    return 0;
}
