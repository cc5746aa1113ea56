// nuerata: the game binary.  It plays the game in the terminal it runs in, with the card data
// files of the folder it is given (the current folder by default) or, when that folder holds
// none, of the player's game folder; --help and --version answer and exit.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/audio/beeper.hpp"
#include "hosts/posix/game_folder.hpp"
#include "hosts/posix/posix_directory.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "hosts/terminal/terminal_session.hpp"
#include "program/environment.hpp"
#include "program/texts.hpp"
#include "savefile/saved_works.hpp"

namespace {

namespace fs = std::filesystem;
using nuerata::Language;

struct CommandLine {
    enum class Action { play, help, version, refuse };
    Action action = Action::play;
    std::string folder = ".";
    bool muted = false;
    // What is refused, and the argument.
    std::string_view problem;
    std::string_view argument;
};

// Whether `argument` names the long option `name` ("--help"), whole or shortened.
bool is_option(std::string_view argument, std::string_view name) {
    return argument.size() > 2 && name.substr(0, argument.size()) == argument;
}

// As getopt reads it: options act in their order, one operand (the folder) may stand anywhere,
// and "--" ends the options.
CommandLine parse_command_line(int argc, char** argv) {
    CommandLine command;
    std::vector<std::string_view> operands;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (is_option(argument, "--help")) {
            command.action = CommandLine::Action::help;
            return command;
        } else if (is_option(argument, "--version")) {
            command.action = CommandLine::Action::version;
            return command;
        } else if (is_option(argument, "--mute")) {
            command.muted = true;
        } else {
            command.action = CommandLine::Action::refuse;
            command.problem = "unrecognized option";
            command.argument = argument;
            return command;
        }
    }
    if (operands.size() > 1) {
        command.action = CommandLine::Action::refuse;
        command.problem = "extra operand";
        command.argument = operands[1];
    } else if (operands.size() == 1) {
        command.folder = operands[0];
    }
    return command;
}

int print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int fail(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    return 1;
}

// The folder of the sample decks: beside an installed binary, in a build tree, or where the
// build was configured to install them.
fs::path sample_deck_folder() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const char* relative : {NUERATA_DECK_DIR_FROM_BINDIR, "decks"}) {
            const fs::path folder = binary.parent_path() / relative;
            if (fs::is_directory(folder, error)) {
                return fs::weakly_canonical(folder, error);
            }
        }
    }
    return NUERATA_DECK_DIR;
}

// The game folder as the help names it when HOME does not say where it is.
constexpr const char* GAME_FOLDER_TEXT = "~/.local/share/nuerata";

fs::path game_folder(const nuerata::Environment& environment) {
    return nuerata::game_folder_path(environment.xdg_data_home, environment.home);
}

// The folder to play in: the one given while it holds a card data file, else the game folder,
// made and filled with the sample decks on first use.  Empty, after a message, when there is
// none to play in.
fs::path folder_to_play_in(const std::string& given, const nuerata::Environment& environment,
                           Language language) {
    if (nuerata::holds_card_data(given)) {
        return given;
    }
    const fs::path game = game_folder(environment);
    const fs::path decks = sample_deck_folder();
    if (game.empty()) {  // neither XDG_DATA_HOME nor HOME names a folder
        fail(
            nuerata::no_game_folder_text(language, given, GAME_FOLDER_TEXT, std::strerror(ENOENT)));
        return {};
    }
    const std::string problem = nuerata::prepare_game_folder(game, decks);
    if (!problem.empty()) {
        fail(nuerata::no_game_folder_text(language, given, game.string(), problem));
        return {};
    }
    if (!nuerata::holds_card_data(game)) {
        fail(nuerata::no_decks_text(language, given, game.string(), decks.string()));
        return {};
    }
    return game;
}

int play(const CommandLine& command, const nuerata::Environment& environment, Language language) {
    std::error_code error;
    if (!fs::is_directory(command.folder, error)) {
        const std::string reason = error                               ? error.message()
                                   : fs::exists(command.folder, error) ? std::strerror(ENOTDIR)
                                                                       : std::strerror(ENOENT);
        return fail(nuerata::bad_folder_text(language, command.folder, reason));
    }
    if (!nuerata::TerminalSession::streams_are_terminals()) {
        return fail("nuerata: standard input and standard output must be a terminal\n");
    }
    const nuerata::TerminalProblem problem = nuerata::terminal_problem(environment);
    if (problem != nuerata::TerminalProblem::none) {
        return fail(nuerata::terminal_problem_text(language, problem, environment));
    }
    const fs::path folder = folder_to_play_in(command.folder, environment, language);
    if (folder.empty()) {
        return 1;
    }
    // A file size limit makes a save fail, as a full disk does, instead of ending the game.
    ::signal(SIGXFSZ, SIG_IGN);
    int status = 0;
    try {
        nuerata::PosixDirectory directory(folder.string());
        // Without a sound device the beeper is silent; the game never fails for it.
        const std::unique_ptr<nuerata::Beeper> beeper = nuerata::Beeper::open(command.muted);
        status = nuerata::play_in_terminal(directory, *beeper, nuerata::run_game);
    } catch (const std::exception& failure) {
        return fail(std::string("nuerata: ") + failure.what() + "\n");
    }
    const fs::path saved_works = fs::weakly_canonical(fs::absolute(folder) / "rata.txt", error);
    std::fputs(
        nuerata::closing_line(language, nuerata::works_saved_this_game(), saved_works.string())
            .c_str(),
        stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const nuerata::Environment environment = nuerata::read_environment();
    const Language language = nuerata::message_language(environment);
    const CommandLine command = parse_command_line(argc, argv);
    switch (command.action) {
        case CommandLine::Action::help: {
            const fs::path game = game_folder(environment);
            return print(nuerata::help_text(
                language,
                {game.empty() ? GAME_FOLDER_TEXT : game.string(), sample_deck_folder().string()}));
        }
        case CommandLine::Action::version:
            return print(nuerata::version_text());
        case CommandLine::Action::refuse:
            std::fputs(
                nuerata::usage_error_text(language, command.problem, command.argument).c_str(),
                stderr);
            return 2;
        case CommandLine::Action::play:
            break;
    }
    return play(command, environment, language);
}
