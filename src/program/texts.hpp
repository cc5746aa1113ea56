// The program's words around the game, in the player's language from the catalogue: the help,
// the version, the line after a game and the messages of what keeps a game from starting.  Every
// path, name or setting they hold is shown as text/shown_path.hpp shows it: none of them can act on
// a terminal.
#pragma once

#include <string>
#include <string_view>

#include "pc98/game_end.hpp"
#include "program/environment.hpp"
#include "program/options.hpp"

namespace nuerata {

// Where the help says the game plays when the given folder holds no card data file, and where
// the sample decks are.
struct HelpFolders {
    std::string game_folder;
    std::string sample_decks;
};

std::string help_text(Language language, const HelpFolders& folders);
// GNU style: name and version, copyright, licence, no warranty.
std::string version_text();

// "3 works saved in PATH": what the game saved, for the normal screen after it, after "The deck
// has run out." when that ended the game; empty when it saved none and the player quit.
std::string closing_line(Language language, GameEnd end, int works_saved,
                         const std::string& saved_works_path);

// What is wrong with a command line.
enum class UsageProblem {
    unrecognized_option,
    ambiguous_option,
    argument_not_allowed,  // --mute=x
    extra_operand,
    missing_argument,  // an option that takes a value is the last argument
    invalid_seed,      // not a number from 0 to 65535
    invalid_palette,   // neither pc98 nor bright
};

// 'ARGUMENT', shown as a path is: how a command-line error names what the command line holds.
std::string quoted_argument(std::string_view argument);

// What is wrong, with the argument it is wrong with: "unrecognized option '--x'".
std::string usage_problem_text(Language language, UsageProblem problem, std::string_view argument);
// What is wrong with the options `parsed` read, as usage_problem_text words it; empty when
// nothing is.
std::string option_problem_text(Language language, const ParsedOptions& parsed);

// The lines of a command-line error of `command` ("nuerata", "nuerata check"): "nuerata check:
// unrecognized option '--x'", the subcommand that was meant (`suggestion`, when not empty) and
// where to find help.  The game and every subcommand tell their errors so.
std::string usage_error_text(Language language, std::string_view command, std::string_view problem,
                             std::string_view suggestion = "");

// Why the game does not start in this terminal, and what it needs.
std::string terminal_problem_text(Language language, TerminalProblem problem,
                                  const Environment& environment);

// No window can be opened: the environment names no display, or for `reason`.
std::string no_window_text(Language language, bool no_display, const std::string& reason);

// The folder given cannot be played in.
std::string bad_folder_text(Language language, const std::string& folder,
                            const std::string& reason);
// The folder given has no card data file, and the game folder cannot be made or has none.
std::string no_game_folder_text(Language language, const std::string& folder,
                                const std::string& game_folder, const std::string& reason);
std::string no_decks_text(Language language, const std::string& folder,
                          const std::string& game_folder, const std::string& sample_decks);

// Columns of UTF-8 text in a terminal: one for ASCII and other narrow characters, two for
// Japanese.
int display_width(std::string_view text);
// `text` filled into lines of `width` columns, each after `indent` blanks, ending in a newline.
// Lines break at blanks and between Japanese characters, never before a closing mark, which may
// hang past the width.
std::string fill(std::string_view text, int indent, int width);

}  // namespace nuerata
