// nuerata: the game binary.  Without arguments it plays the game in the terminal it runs in,
// with the card data files of the current folder; --help and --version answer and exit.  A first
// argument that names a subcommand (check, import, works) runs that tool instead.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_driver.hpp"
#include "hosts/audio/beeper.hpp"
#include "hosts/posix/posix_directory.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "hosts/terminal/terminal_session.hpp"
#include "tools/subcommands.hpp"
#include "version.hpp"

namespace {

constexpr const char* USAGE_TEXT = "Usage: nuerata [OPTION]\n";
constexpr const char* HELP_TEXT =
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
    "      --seed=N   deal from seed N (0-65535), to play a deal again\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The subcommands, each with its own --help, are for deck authors and readers\n"
    "of saved works: check reports what the game would cut, drop or show otherwise\n"
    "than written in card data files, import makes a UTF-8 deck source into a card\n"
    "data file, and works prints the saved works in UTF-8.\n";

constexpr const char* VERSION_TEXT = "nuerata ver " NUERATA_VERSION "\n";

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
    return print(
        (std::string(USAGE_TEXT) + nuerata::SUBCOMMANDS_HELP + HELP_TEXT + decks).c_str());
}

// A seed for the deals: a number from 0 to 65535.
std::optional<uint16_t> parse_seed(std::string_view text) {
    unsigned value = 0;
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 0xFFFF ? std::optional<uint16_t>(static_cast<uint16_t>(value)) : std::nullopt;
}

// Whether `argument` names the long option `name` ("--help"), whole or shortened.
bool is_option(std::string_view argument, std::string_view name) {
    return argument.size() > 2 && name.substr(0, argument.size()) == argument;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = nuerata::run_subcommand(argc, argv)) {
        return *status;
    }
    // As getopt does: options act in their order, operands are refused once the options are
    // read, and "--" ends the options.
    const char* operand = nullptr;
    bool options_ended = false;
    bool muted = false;
    std::optional<uint16_t> seed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::string_view name = argument.substr(0, argument.find('='));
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
        } else if (is_option(name, "--seed")) {
            if (name.size() == argument.size() && i + 1 == argc) {
                return usage_error("option requires an argument", "--seed");
            }
            const std::string_view value = name.size() < argument.size()
                                               ? argument.substr(name.size() + 1)
                                               : std::string_view(argv[++i]);
            seed = parse_seed(value);
            if (!seed) {
                return usage_error("invalid seed (0-65535)", value);
            }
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
        const std::unique_ptr<nuerata::SoundDriver> sound = nuerata::open_sound(muted);
        return nuerata::play_in_terminal(directory, *sound, [seed] {
            nuerata::run_game(seed);
            return 0;
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nuerata: %s\n", error.what());
        return 1;
    }
}
