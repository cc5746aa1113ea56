// nuerata: the game binary.  Without arguments it plays the game in the terminal it runs in,
// with the card data files of the current folder; --help and --version answer and exit.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/game_driver.hpp"
#include "hosts/audio/beeper.hpp"
#include "hosts/posix/posix_directory.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "hosts/terminal/terminal_session.hpp"

namespace {

constexpr const char* HELP_TEXT =
    "Usage: nuerata [OPTION]\n"
    "Play nuerata, the word-card game, in this terminal with the card data files\n"
    "(*.dat) of the current folder.  Saved works are added to rata.txt there.\n"
    "The terminal must be at least 80 columns by 25 rows.\n"
    "\n"
    "Keys:\n"
    "  cursor keys         move between cards, phrases, connectors and symbols\n"
    "  RETURN or SPACE     choose\n"
    "  SHIFT+RETURN or     choose a connector and go on to a symbol; in the file\n"
    "    SHIFT+SPACE         list, choose the first file of a mixed game\n"
    "  Tab or Shift+Tab    SHIFT+RETURN, for terminals that report no SHIFT with\n"
    "                        RETURN or SPACE\n"
    "  ESC                 go back a step; before anything is chosen, offer to quit\n"
    "  S                   save the work to rata.txt\n"
    "  Z                   deal the next cards\n"
    "  y                   quit, when asked\n"
    "  Ctrl-C              end the game at once\n"
    "  Ctrl-Z              suspend the game (fg resumes it)\n"
    "\n"
    "      --mute     play without the key clicks\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

constexpr const char* VERSION_TEXT = "nuerata ver 1.00\n";

int usage_error(const char* message, std::string_view argument) {
    std::fprintf(stderr, "nuerata: %s '%.*s'\n", message, static_cast<int>(argument.size()),
                 argument.data());
    std::fputs("Try 'nuerata --help' for more information.\n", stderr);
    return 2;
}

int print(const char* text) {
    std::fputs(text, stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// The folder of the sample decks: beside an installed binary, in a build tree, or where the
// build was configured to install them.
std::string sample_deck_folder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const char* relative : {NUERATA_DECK_DIR_FROM_BINDIR, "decks"}) {
            const std::filesystem::path folder = binary.parent_path() / relative;
            if (std::filesystem::is_directory(folder, error)) {
                return std::filesystem::weakly_canonical(folder, error).string();
            }
        }
    }
    return NUERATA_DECK_DIR;
}

int print_help() {
    const std::string decks = "\nSample decks are in " + sample_deck_folder() +
                              "; copy them into a folder and play there.\n";
    return print((std::string(HELP_TEXT) + decks).c_str());
}

// Whether `argument` names the long option `name` ("--help"), whole or shortened.
bool is_option(std::string_view argument, std::string_view name) {
    return argument.size() > 2 && name.substr(0, argument.size()) == argument;
}

}  // namespace

int main(int argc, char** argv) {
    // Past the file-size limit (ulimit -f) a write then fails with EFBIG instead of killing the
    // game: a save is then put back whole, and the sound output does without its shared memory.
    std::signal(SIGXFSZ, SIG_IGN);
    // As getopt does: options act in their order, operands are refused once the options are
    // read, and "--" ends the options.
    const char* operand = nullptr;
    bool options_ended = false;
    bool muted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            operand = operand != nullptr ? operand : argv[i];
        } else if (argument == "--") {
            options_ended = true;
        } else if (is_option(argument, "--help")) {
            return print_help();
        } else if (is_option(argument, "--version")) {
            return print(VERSION_TEXT);
        } else if (is_option(argument, "--mute")) {
            muted = true;
        } else {
            return usage_error("unrecognized option", argument);
        }
    }
    if (operand != nullptr) {
        return usage_error("extra operand", operand);
    }
    if (!nuerata::TerminalSession::streams_are_terminals()) {
        std::fputs("nuerata: standard input and standard output must be a terminal\n", stderr);
        return 1;
    }
    try {
        nuerata::PosixDirectory directory(".");
        // Without a sound device the beeper is silent; the game never fails for it.
        const std::unique_ptr<nuerata::Beeper> beeper = nuerata::Beeper::open(muted);
        return nuerata::play_in_terminal(directory, *beeper, nuerata::run_game);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nuerata: %s\n", error.what());
        return 1;
    }
}
