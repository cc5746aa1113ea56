// nuerata: the game binary.  Without arguments it plays the game in the terminal it runs in,
// with the card data files of the current folder; --help and --version answer and exit.
#include <cstdio>
#include <exception>
#include <string_view>

#include "game/game_driver.hpp"
#include "hosts/posix/posix_directory.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "hosts/terminal/terminal_session.hpp"

namespace {

constexpr const char* HELP_TEXT =
    "Usage: nuerata [OPTION]\n"
    "Play nuerata (ヌエラタ), the word-card game, in this terminal with the card data\n"
    "files (*.dat) of the current folder.  Saved works are appended to rata.txt there.\n"
    "The terminal must be at least 80 columns by 25 rows.\n"
    "\n"
    "Keys:\n"
    "  cursor keys         move between cards, phrases, connectors and symbols\n"
    "  RETURN, SPACE       choose\n"
    "  SHIFT+RETURN        choose a connector and then a symbol; in the file list,\n"
    "  SHIFT+SPACE           choose the first file of a mixed game\n"
    "  Tab, Shift+Tab      the same as SHIFT+RETURN, for terminals that do not report\n"
    "                        SHIFT with RETURN or SPACE\n"
    "  ESC                 go back one step; at the start of a work, offer to quit\n"
    "  S                   save the work to rata.txt\n"
    "  Z                   deal the next cards\n"
    "  y                   yes, quit (when asked)\n"
    "  Ctrl-C              end the game at once\n"
    "  Ctrl-Z              suspend the game (resume it with fg)\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

constexpr const char* VERSION_TEXT = "nuerata ver 1.00\n";

int usage_error(const char* message, std::string_view argument) {
    std::fprintf(stderr, "nuerata: %s '%.*s'\n", message, static_cast<int>(argument.size()),
                 argument.data());
    std::fputs("Try 'nuerata --help' for more information.\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view argument = argv[1];
        if (argument == "--help") {
            std::fputs(HELP_TEXT, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::fputs(VERSION_TEXT, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            return usage_error("unrecognized option", argument);
        }
        return usage_error("extra operand", argument);
    }
    if (!nuerata::TerminalSession::streams_are_terminals()) {
        std::fputs("nuerata: standard input and standard output must be a terminal\n", stderr);
        return 1;
    }
    try {
        nuerata::PosixDirectory directory(".");
        return nuerata::play_in_terminal(directory, nuerata::run_game);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nuerata: %s\n", error.what());
        return 1;
    }
}
