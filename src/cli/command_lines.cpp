/*
 * Keeps what the game and its subcommands accept as constant tables, and derives the other views
 * from them. Each table is built on its first call and lives for the rest of the run, so callers
 * may hold references or pointers into it. Name lookup, the list of names and the option reader's
 * rules are worked out from the tables at each call.
 */
#include "cli/command_lines.hpp"

#include <algorithm>
#include <stdexcept>

namespace nuerata {

namespace {

using enum ArgumentKind;

const CommandOption HELP = {"help", 'h'};

}  // namespace

const CommandRules& game_command() {
    static const CommandRules game = {
        "nuerata",
        folder,
        {HELP, {"version", 'V'}, {"mute"}, {"window"}, {"palette", 0, palette}, {"seed", 0, text}}};
    return game;
}

const std::vector<CommandRules>& subcommand_rules() {
    static const std::vector<CommandRules> subcommands = {
        {"check", card_data_file, {HELP}},
        {"import", file, {HELP}},
        {"works",
         file,
         {{"since", 0, text}, {"image", 0, file}, {"text"}, {"index", 0, text}, HELP}},
    };
    return subcommands;
}

const CommandRules& subcommand_named(std::string_view name) {
    const std::vector<CommandRules>& all = subcommand_rules();
    const auto found = std::find_if(
        all.begin(), all.end(), [name](const CommandRules& rules) { return rules.name == name; });
    if (found == all.end()) {
        throw std::out_of_range("no subcommand " + std::string(name));
    }
    return *found;
}

std::vector<std::string> subcommand_names() {
    std::vector<std::string> names;
    for (const CommandRules& rules : subcommand_rules()) {
        names.emplace_back(rules.name);
    }
    return names;
}

std::vector<OptionRule> option_rules(const CommandRules& command) {
    std::vector<OptionRule> rules;
    for (const CommandOption& option : command.options) {
        // Only whether a value follows is passed on, not its kind: "seed" gives true, "mute"
        // false.
        rules.push_back({option.name, option.value != none, option.short_name});
    }
    return rules;
}

}  // namespace nuerata
