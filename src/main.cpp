// nuerata: the game binary.  It plays the game in the terminal it runs in, or in a window when it
// runs in none (started from a desktop) or is given --window, with the card data files of the
// folder it is given (the current folder by default) or, when that folder holds none, of the
// player's game folder; --help and --version answer and exit.  A first argument that names a
// subcommand (check, import, works) runs that tool instead.  On Windows (nuerata.exe) the game
// always plays in a window, and its folders are Windows' own.
#ifndef _WIN32
#include <signal.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_lines.hpp"
#include "cli/standard_output.hpp"
#include "cli/subcommands.hpp"
#include "game/game_driver.hpp"
#include "game/work_composition.hpp"
#ifndef _WIN32
#include "hosts/terminal/terminal_host.hpp"
#include "hosts/terminal/terminal_session.hpp"
#endif
#include "hosts/window/window_host.hpp"
#include "program/environment.hpp"
#include "program/options.hpp"
#include "program/texts.hpp"
#include "savefile/saved_works.hpp"
#include "services/audio/beeper.hpp"
#include "services/paths/utf8_path.hpp"
#include "services/pixels/palette.hpp"
#ifdef _WIN32
#include "services/windows/console.hpp"
#include "services/windows/game_folder.hpp"
#include "services/windows/program_folder.hpp"
#include "services/windows/windows_directory.hpp"
#else
#include "services/posix/game_folder.hpp"
#include "services/posix/posix_directory.hpp"
#endif
#include "text/shown_path.hpp"
#include "words/catalogue.hpp"

namespace {

namespace fs = std::filesystem;
using nuerata::Language;
using nuerata::UsageProblem;

struct CommandLine {
    enum class Action { play, help, version, refuse };
    Action action = Action::play;
    std::string folder = ".";
    bool muted = false;
#ifdef _WIN32
    bool window = true;  // --window is implied
#else
    bool window = false;
#endif
    nuerata::PaletteChoice palette = nuerata::PaletteChoice::pc98;
    std::optional<uint16_t> seed;  // the deals' seed; the clock's when none
    // What is refused, worded; the subcommand a mistyped name was meant to be.
    std::string problem;
    std::string suggestion;
};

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

CommandLine refused(std::string problem) {
    CommandLine command;
    command.action = CommandLine::Action::refuse;
    command.problem = std::move(problem);
    return command;
}

// --help and --version answer whatever else is given; the other options act in their order,
// and one operand (the folder) may stand anywhere.
CommandLine parse_command_line(int argc, char** argv, Language language) {
    const nuerata::ParsedOptions parsed =
        nuerata::parse_options(argc, argv, nuerata::option_rules(nuerata::game_command()));
    CommandLine command;
    for (const auto& [name, value] : parsed.options) {
        if (name == "help" || name == "version") {
            command.action =
                name == "help" ? CommandLine::Action::help : CommandLine::Action::version;
            return command;
        }
        if (name == "mute") {
            command.muted = true;
        } else if (name == "window") {
            command.window = true;
        } else if (name == "palette") {
            const std::optional<nuerata::PaletteChoice> palette = nuerata::palette_named(value);
            if (!palette) {
                return refused(
                    nuerata::usage_problem_text(language, UsageProblem::invalid_palette, value));
            }
            command.palette = *palette;
        } else if (name == "seed") {
            command.seed = parse_seed(value);
            if (!command.seed) {
                return refused(
                    nuerata::usage_problem_text(language, UsageProblem::invalid_seed, value));
            }
        }
    }
    // The options before a wrong one have acted: a wrong one only refuses after them.
    if (parsed.problem != nuerata::OptionProblem::none) {
        return refused(nuerata::option_problem_text(language, parsed));
    }
    if (parsed.operands.size() > 1) {
        CommandLine extra = refused(
            nuerata::usage_problem_text(language, UsageProblem::extra_operand, parsed.operands[1]));
        extra.suggestion = nuerata::nearest_name(parsed.operands[0], nuerata::subcommand_names());
        return extra;
    }
    if (parsed.operands.size() == 1) {
        command.folder = parsed.operands[0];
    }
    return command;
}

int print(const std::string& text, Language language) {
    nuerata::print_out(text);
    return nuerata::finish_standard_output(language, "nuerata", 0);
}

#ifdef _WIN32
// Whether the program closed the console Windows opened for it: started from the desktop.
bool without_console = false;
#endif

int fail(const std::string& message) {
#ifdef _WIN32
    // Started from the desktop, the player sees no console: a message box says why no game.
    if (without_console) {
        nuerata::show_message_box(message);
        return 1;
    }
#endif
    std::fputs(message.c_str(), stderr);
    return 1;
}

#ifdef _WIN32
// The folder of the sample decks: beside nuerata.exe, as the zip and the installer put them.
fs::path sample_deck_folder() {
    return nuerata::program_folder() / L"decks";
}

// The game folder as the help names it when Windows does not say where it is.
constexpr const char* GAME_FOLDER_TEXT = "%APPDATA%\\nuerata";

fs::path game_folder(const nuerata::Environment&) {
    return nuerata::game_folder_path();
}
#else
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
#endif

// The folder to play in: the one given while it holds a card data file, else the game folder,
// made and filled with the sample decks on first use.  Empty, after a message, when there is
// none to play in.
fs::path folder_to_play_in(const std::string& given, const nuerata::Environment& environment,
                           Language language) {
    if (nuerata::holds_card_data(nuerata::path_from_utf8(given))) {
        return nuerata::path_from_utf8(given);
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
        fail(nuerata::no_game_folder_text(language, given, nuerata::utf8_from_path(game), problem));
        return {};
    }
    if (!nuerata::holds_card_data(game)) {
        fail(nuerata::no_decks_text(language, given, nuerata::utf8_from_path(game),
                                    nuerata::utf8_from_path(decks)));
        return {};
    }
    return game;
}

// The work on the screen for F12 in the window, while there is one.
std::optional<nuerata::CurrentWork> current_work() {
    std::optional<nuerata::WorkOnScreen> work = nuerata::work_on_screen();
    if (!work) {
        return std::nullopt;
    }
    return nuerata::CurrentWork{std::move(work->text), std::move(work->genre)};
}

int play(const CommandLine& command, const nuerata::Environment& environment, Language language) {
    std::error_code error;
    const fs::path given = nuerata::path_from_utf8(command.folder);
    if (!fs::is_directory(given, error)) {
        const std::string reason = error                      ? error.message()
                                   : fs::exists(given, error) ? std::strerror(ENOTDIR)
                                                              : std::strerror(ENOENT);
        return fail(nuerata::bad_folder_text(language, command.folder, reason));
    }
    // The terminal when there is one, a window otherwise or when asked for; with neither, no
    // game and nothing made.  Windows' consoles cannot show the game: it plays in the window.
#ifdef _WIN32
    const bool in_terminal = false;
#else
    const bool in_terminal = !command.window && nuerata::TerminalSession::streams_are_terminals();
#endif
    std::optional<nuerata::Window> window;
    if (!in_terminal) {
        try {
            window.emplace(nuerata::palette_of(command.palette));
        } catch (const nuerata::NoWindow& failure) {
            return fail(command.window
                            ? nuerata::no_window_text(language, failure.no_display, failure.what())
                            : nuerata::words(language, "terminal.not_a_terminal"));
        }
    }
#ifndef _WIN32
    else if (const nuerata::TerminalProblem problem = nuerata::terminal_problem(environment);
             problem != nuerata::TerminalProblem::none) {
        return fail(nuerata::terminal_problem_text(language, problem, environment));
    }
#endif
    const fs::path folder = folder_to_play_in(command.folder, environment, language);
    if (folder.empty()) {
        return 1;
    }
    int status = 0;
    nuerata::GameEnd end = nuerata::GameEnd::quit;
    try {
        nuerata::SystemDirectory directory(nuerata::utf8_from_path(folder));
        const auto game = [&command, &end] {
            end = nuerata::run_game(command.seed);
            return 0;
        };
        // Without a sound device the beeper is silent; the game never fails for it.  The sound
        // output opens once the game first waits for the player, after its first screen; a
        // window has started SDL's video on this thread by then, before the sound output
        // starts SDL's audio on its own.
        const std::unique_ptr<nuerata::SoundDriver> sound = nuerata::open_sound(command.muted);
        if (window) {
            status =
                nuerata::run_window(*window, directory, *sound, game,
                                    {fs::weakly_canonical(fs::absolute(folder)), current_work});
        }
#ifndef _WIN32
        else {
            status = nuerata::run_terminal(directory, *sound, game,
                                           {command.palette, nuerata::says_true_colour(environment),
                                            nuerata::says_no_colour(environment)});
        }
#endif
    } catch (const std::exception& failure) {
        return fail("nuerata: " + nuerata::shown_path(failure.what()) + "\n");
    }
    const fs::path saved_works = fs::weakly_canonical(fs::absolute(folder) / "rata.txt", error);
    std::fputs(nuerata::closing_line(language, end, nuerata::works_saved_this_game(),
                                     nuerata::utf8_from_path(saved_works))
                   .c_str(),
               stdout);
    return status;
}

int run_program(int argc, char** argv) {
    const nuerata::Environment environment = nuerata::read_environment();
    const Language language = nuerata::message_language(environment);
    if (const std::optional<int> status = nuerata::run_subcommand(argc, argv, language)) {
        return *status;
    }
    const CommandLine command = parse_command_line(argc, argv, language);
    switch (command.action) {
        case CommandLine::Action::help: {
            const fs::path game = game_folder(environment);
            return print(
                nuerata::help_text(language,
                                   {game.empty() ? GAME_FOLDER_TEXT : nuerata::utf8_from_path(game),
                                    nuerata::utf8_from_path(sample_deck_folder())}),
                language);
        }
        case CommandLine::Action::version:
            return print(nuerata::version_text(), language);
        case CommandLine::Action::refuse:
            std::fputs(
                nuerata::usage_error_text(language, "nuerata", command.problem, command.suggestion)
                    .c_str(),
                stderr);
            return 2;
        case CommandLine::Action::play:
            break;
    }
#ifdef _WIN32
    without_console = nuerata::leave_a_console_of_its_own();
#endif
    return play(command, environment, language);
}

}  // namespace

#ifdef _WIN32
// Windows gives the command line as UTF-16; the program reads it as UTF-8.
int main() {
    nuerata::show_utf8_in_console();
    std::vector<std::string> arguments = nuerata::utf8_arguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return run_program(static_cast<int>(arguments.size()), argv.data());
}
#else
int main(int argc, char** argv) {
    // Past the file-size limit (ulimit -f) a write then fails with EFBIG instead of killing the
    // program: a save is then put back whole, and the sound output does without its shared
    // memory.
    ::signal(SIGXFSZ, SIG_IGN);
    return run_program(argc, argv);
}
#endif
