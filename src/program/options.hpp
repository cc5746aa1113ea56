// One reader for the command lines of the game and of its subcommands: getopt_long with GNU's
// rules.  Options and operands come in any order, a long option may be shortened to any start
// that names only it, a value comes as --name=VALUE or in the next argument, and "--" ends the
// options.  The messages are left to the caller, in its language.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nuerata {

struct OptionRule {
    const char* name;  // "since", for --since
    bool takes_value;
    char short_name = 0;  // 'h' for -h; 0 for none
};

// What is wrong with a command line.
enum class OptionProblem {
    none,
    unrecognized,     // no option has that name or short name
    ambiguous,        // the start names more than one option
    missing_value,    // an option that takes a value is the last argument
    value_not_taken,  // --help=x
};

// The options read before a problem are kept, so that those before it may act (--version).
struct ParsedOptions {
    std::vector<std::pair<std::string, std::string>> options;  // long names and values, in order
    std::vector<std::string> operands;
    OptionProblem problem = OptionProblem::none;
    std::string argument;  // the argument the problem is with, as given ("--x", "-q")
    std::string option;    // for missing_value and value_not_taken: "--since"

    bool has(const std::string& name) const;
    // The last value given to `name`; empty when none.
    std::string value(const std::string& name) const;
};

// Reads argv[1] to argv[argc - 1] (argv[0] is the program's, or the subcommand's, name).
ParsedOptions parse_options(int argc, char** argv, const std::vector<OptionRule>& rules);

// The one of `names` that `given` is a slip for (at most two letters added, dropped, changed
// or swapped, and fewer than half of it), or empty.
std::string nearest_name(const std::string& given, const std::vector<std::string>& names);

}  // namespace nuerata
