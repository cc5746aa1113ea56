// Paths and names the program prints: whatever bytes a folder's name, an argument or the
// environment holds, nothing printed acts on the terminal, and each byte can still be told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/texts.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "text/shown_path.hpp"
#include "text/utf8.hpp"

namespace nuerata {
namespace {

using testing_support::CommandResult;

// Whether `text` holds a byte or a character that a terminal acts on, or bytes that are no UTF-8.
bool acts_on_a_terminal(const std::string& text) {
    // The scan goes byte by byte, which is enough for UTF-8: the bytes of a multibyte character
    // are all 0x80 or above and cannot be mistaken for an ASCII control.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, so C2 9B counts as a control while C2
        // A0, the no-break space, does not. The size check keeps a C2 at the very end from
        // counting.
        const bool c1 =
            byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        // Newlines pass because the messages end their lines with them. A newline inside a path is
        // therefore not caught here; the table below covers it with \012.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            return true;
        }
    }
    return false;
}

TEST(ShownPath, ControlsAndBytesThatAreNoTextShowAsOctal) {
    struct Case {
        std::string path;
        std::string shown;
    };
    // Readable UTF-8 stays as it is, and each byte of anything else becomes a backslash and three
    // octal digits: ESC, 0x1B, is 033, and U+202E, the bytes E2 80 AE, is \342\200\256. In the
    // Shift-JIS pair only 0x83 is escaped, since 0x65 is a plain "e". A real backslash is doubled,
    // so it cannot be confused with an escape. The literal after \x9B is split because the hex
    // escape would swallow the "31", and the NUL case gives its length, 8, because the string
    // would otherwise end at the NUL.
    const std::vector<Case> cases = {
        {"/home/player/.local/share/nuerata", "/home/player/.local/share/nuerata"},
        {"/ゲーム/デッキ 1.dat", "/ゲーム/デッキ 1.dat"},
        {"x\x1B]0;PWNED\a\x1B[31mred", "x\\033]0;PWNED\\007\\033[31mred"},
        {"e\x1B[2J.dat", "e\\033[2J.dat"},
        {"tab\there\nnext\x7F", "tab\\011here\\012next\\177"},
        {"c1\xC2\x9B"
         "31m",
         "c1\\302\\23331m"},                     // U+009B, the one-byte CSI
        {"sjis\x83\x65.dat", "sjis\\203e.dat"},  // Shift-JIS, no UTF-8
        {"cut\xE3\x81", "cut\\343\\201"},
        {"right\xE2\x80\xAEtxt.dat", "right\\342\\200\\256txt.dat"},  // U+202E turns the text
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0byte", 8), "nul\\000byte"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_path(c.path), c.shown) << c.shown;
        // This check does not depend on the table, so it also catches an expected text that holds
        // a raw control itself.
        EXPECT_FALSE(acts_on_a_terminal(shown_path(c.path))) << c.shown;
    }
}

// Each byte of `bytes` as a backslash and three octal digits.
std::string octal_of(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        shown += {'\\', static_cast<char>('0' + (byte >> 6)),
                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
    }
    return shown;
}

// Every character of Unicode's Bidi_Control property (PropList.txt), which turns the direction of
// the text around it, and the two that break its line show as octal; their neighbours as they
// are.
TEST(ShownPath, EveryDirectionControlAndLineSeparatorShowsAsOctal) {
    const std::vector<char32_t> bidi_controls_and_separators = {
        0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D,
        0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0x2028, 0x2029};
    for (const char32_t control : bidi_controls_and_separators) {
        const std::string bytes = utf8(control);
        EXPECT_EQ(shown_path("x" + bytes + "y"), "x" + octal_of(bytes) + "y")
            << std::hex << static_cast<unsigned>(control);
    }
    for (const char32_t neighbour :
         {0x061B, 0x061D, 0x200D, 0x2010, 0x2027, 0x202F, 0x2065, 0x206A}) {
        const std::string bytes = utf8(neighbour);
        EXPECT_EQ(shown_path("x" + bytes + "y"), "x" + bytes + "y")
            << std::hex << static_cast<unsigned>(neighbour);
    }
}

TEST(ShownPath, TheProgramsMessagesShowPathsSo) {
    const std::string path = "/tmp/x\x1B]0;PWNED\a/rata.txt";
    const std::string shown = "/tmp/x\\033]0;PWNED\\007/rata.txt";
    EXPECT_EQ(closing_line(Language::english, GameEnd::quit, 2, path),
              "2 works saved in " + shown + "\n");
    EXPECT_EQ(closing_line(Language::japanese, GameEnd::quit, 1, path),
              "作品を 1 つ " + shown + " に保存しました\n");
    EXPECT_EQ(bad_folder_text(Language::english, path, "No such file or directory"),
              "nuerata: cannot play in '" + shown + "': No such file or directory\n");
    EXPECT_EQ(no_decks_text(Language::english, "a\x1B", path, "b\x9B"),
              "nuerata: no card data file (*.dat) in 'a\\033' or in the game folder " + shown +
                  ", and no sample decks in b\\233\n");
    EXPECT_EQ(usage_error_text(
                  Language::english, "nuerata",
                  usage_problem_text(Language::english, UsageProblem::extra_operand, "\x1B[2J")),
              "nuerata: extra operand '\\033[2J'\nTry 'nuerata --help' for more information.\n");
    EXPECT_FALSE(acts_on_a_terminal(help_text(Language::english, {path, path})));
}

// The binary as a user meets it: a name with escapes given to a tool or to the game, and an
// environment that names a folder with escapes.
TEST(ShownPath, NothingTheBinaryPrintsOfAPathActsOnTheTerminal) {
    const testing_support::TemporaryFolder folder("nuerata-shown");
    // ESC [2J clears the screen. No such file is made in the folder, so the tools fail and have to
    // print the name.
    const std::string clear = "e\x1B[2J.dat";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"check", clear}, {}, "nuerata check: e\\033[2J.dat: No such file or directory\n"},
        {{"works", clear}, {}, "nuerata works: e\\033[2J.dat: No such file or directory\n"},
        {{"import", clear, "o.dat"},
         {},
         "nuerata import: e\\033[2J.dat: No such file or directory\n"},
        {{"import", "a.txt", "\x1B[2J.txt"}, {}, "'\\033[2J.txt' is no card data file name"},
        {{"works", "--since", "\x1B[2J"}, {}, "invalid date '\\033[2J'"},
        {{"/nonexist\x1B]0;PWNED\a"}, {}, "nuerata: cannot play in '/nonexist\\033]0;PWNED\\007'"},
        {{"--help"}, {"XDG_DATA_HOME=/x\x1B[31mred"}, "/x\\033[31mred/nuerata"},
    };
    for (const Case& c : cases) {
        // env -C changes the folder for the child alone, so the relative names are looked up in
        // the temporary folder and the test's own current folder stays put.
        std::vector<std::string> command = {"env", "-C", folder.path().string(),
                                            testing_support::nuerata_program()};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        testing_support::RunOptions options;
        // LC_ALL outranks the other locale variables, so the messages come in the English the
        // table expects whatever the caller's locale is.
        options.environment = {"LC_ALL=C.UTF-8", "DISPLAY", "WAYLAND_DISPLAY"};
        options.environment.insert(options.environment.end(), c.environment.begin(),
                                   c.environment.end());
        const CommandResult outcome = testing_support::run(command, options);
        // Help and errors may go to different streams; joined, one search serves every case, and
        // the check for controls covers all that was printed, not just the expected part.
        const std::string printed = outcome.output + outcome.errors;
        EXPECT_NE(printed.find(c.says), std::string::npos) << c.says << " in\n" << printed;
        EXPECT_FALSE(acts_on_a_terminal(printed)) << printed;
    }
}

}  // namespace
}  // namespace nuerata
