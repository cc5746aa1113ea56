// The command lines of the game and of its subcommands, as one table: each command's options and
// what its operands and its options' values are.  The parsers read their options from it, and the
// build writes the shells' completions from it (completion_scripts.hpp), so that what a shell
// offers is what the program takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program/options.hpp"

namespace nuerata {

// What an operand or an option's value is, which tells a shell what to offer for it.
enum class ArgumentKind : uint8_t {
    none,            // the option takes no value
    text,            // a number, a date: nothing to offer
    file,            // any file
    folder,          // a folder
    card_data_file,  // a file whose name ends in .dat, in any case, as the game lists them
    palette,         // a name of PALETTE_NAMES
};

struct CommandOption {
    const char* name;  // "since", for --since
    char short_name = 0;
    ArgumentKind value = ArgumentKind::none;
};

struct CommandRules {
    std::string_view name;  // "nuerata" for the game, else the subcommand's: "check"
    ArgumentKind operands;
    std::vector<CommandOption> options;
};

// The game's command line: options and a folder.
const CommandRules& game_command();
// The subcommands', in the order the help names them.
const std::vector<CommandRules>& subcommand_rules();
// The rules of the subcommand `name`; throws std::out_of_range for a name that has none.
const CommandRules& subcommand_named(std::string_view name);
// "check", "import", "works".
std::vector<std::string> subcommand_names();

// The options of `command` as the option reader takes them.
std::vector<OptionRule> option_rules(const CommandRules& command);

}  // namespace nuerata
