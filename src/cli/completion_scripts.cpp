/*
 * Builds the bash, zsh and fish completion scripts as strings, by joining fixed script text with
 * parts generated from the command tables. Each argument kind is first turned into the words each
 * shell uses for it, and the per-command generators put these into case branches, _arguments specs
 * or `complete` lines. The fixed texts carry @...@ marks that are filled with the subcommands' and
 * palettes' names before use. Some of them stop inside an open function or case, so the three
 * public functions must join the pieces in their order.
 */
#include "cli/completion_scripts.hpp"

#include <string_view>
#include <vector>

#include "cli/command_lines.hpp"
#include "services/pixels/palette.hpp"

namespace nuerata {

namespace {

using Kind = ArgumentKind;

// The first line has no # of its own because each script puts "# bash ", "# zsh " or "# fish "
// before it; the second line brings its own.
constexpr std::string_view MADE_BY =
    "completion for nuerata, made by the build from the program's table of its command lines\n"
    "# (src/cli/command_lines.cpp): what it offers is what the program takes.\n";

std::string words_of(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

// "check import works".
std::string subcommand_words() {
    return words_of(subcommand_names());
}

// "pc98 bright".
std::string palette_words() {
    return words_of(std::vector<std::string>(PALETTE_NAMES.begin(), PALETTE_NAMES.end()));
}

std::string long_name(const CommandOption& option) {
    return std::string("--") + option.name;
}

std::string short_name(const CommandOption& option) {
    return option.short_name == 0 ? "" : std::string("-") + option.short_name;
}

// Every name of the command's options: "--help -h --version -V ...".
std::string option_words(const CommandRules& command) {
    std::vector<std::string> names;
    for (const CommandOption& option : command.options) {
        names.push_back(long_name(option));
        if (option.short_name != 0) {
            names.push_back(short_name(option));
        }
    }
    return words_of(names);
}

// Every command: the game, then the subcommands.
std::vector<const CommandRules*> all_commands() {
    // The pointers lead into the static tables, so they stay valid after this vector is gone.
    std::vector<const CommandRules*> commands = {&game_command()};
    for (const CommandRules& rules : subcommand_rules()) {
        commands.push_back(&rules);
    }
    return commands;
}

// What an argument of a kind is in each shell's script.
struct ShellWords {
    std::string bash;         // its kind in _nuerata_offer
    std::string zsh_message;  // what _arguments calls it
    std::string zsh_action;   // what _arguments completes it with
    std::string fish;         // what `complete` offers for it: -F files, -a words
};

ShellWords shell_words(ArgumentKind kind) {
    switch (kind) {
        case Kind::file:
            return {"file", "file", "_files", "-F"};
        case Kind::folder:
            return {"folder", "folder", "_files -/", "-a '(__fish_complete_directories)'"};
        case Kind::card_data_file:
            // The pattern is in double quotes because zsh_arguments wraps the whole spec in single
            // quotes.
            return {"card_data_file", "card data file", "_files -g \"*.[dD][aA][tT]\"",
                    "-a '(__nuerata_card_data_files)'"};
        case Kind::palette:
            return {"palette", "palette", "(" + palette_words() + ")",
                    "-a '" + palette_words() + "'"};
        case Kind::none:
        case Kind::text:
            break;
    }
    // "text" matches no case of _nuerata_offer, so nothing is offered. It must still be a
    // non-empty word: bash then knows that a value is being typed, and does not offer operands or
    // options in its place.
    return {"text", "value", "", ""};
}

// The case of _nuerata for one command: its options, what its operands are and what the value
// of each option that takes one is.
std::string bash_command_case(const CommandRules& command) {
    std::string text = "        " + std::string(command.name) + ")\n";
    text += "            options='" + option_words(command) + "'\n";
    text += "            operands=" + shell_words(command.operands).bash + "\n";
    std::string values;
    for (const CommandOption& option : command.options) {
        // Options without a value get no branch, which leaves $value empty in the script. For the
        // game this writes "--palette) value=palette ;;" and "--seed) value=text ;;"; "check" has
        // only --help, so its inner case is left out altogether.
        if (option.value != Kind::none) {
            const std::string names =
                long_name(option) + (option.short_name != 0 ? " | " + short_name(option) : "");
            values +=
                "                " + names + ") value=" + shell_words(option.value).bash + " ;;\n";
        }
    }
    if (!values.empty()) {
        text += "            case $option in\n" + values + "            esac\n";
    }
    return text + "            ;;\n";
}

// Ends inside `case $command in`, which the branches of bash_command_case continue. For the single
// word --palette=br the script sets option=--palette, prefix=--palette= and word=br; word is
// assigned last because the other two are cut from it. When bash breaks at "=", the option is one
// or two words back and no prefix is needed, as only the part after "=" is replaced. The search
// for "--" stops before the current word, so a "--" still being typed ends nothing.
constexpr std::string_view BASH_OFFER = R"(
# Sets COMPREPLY to the arguments of the kind $1 that start with $2.
_nuerata_offer() {
    local name
    COMPREPLY=()
    case $1 in
        file) mapfile -t COMPREPLY < <(compgen -f -- "$2") ;;
        folder) mapfile -t COMPREPLY < <(compgen -d -- "$2") ;;
        card_data_file)
            # The game lists the files whose names end in .dat in any case; a folder may hold
            # some.
            while IFS= read -r name; do
                if [[ -d $name || ${name,,} == *.dat ]]; then
                    COMPREPLY+=("$name")
                fi
            done < <(compgen -f -- "$2")
            ;;
        palette) mapfile -t COMPREPLY < <(compgen -W '@PALETTES@' -- "$2") ;;
    esac
}

_nuerata() {
    local word=${COMP_WORDS[COMP_CWORD]} previous= before= command=nuerata first=1
    ((COMP_CWORD > 1)) && previous=${COMP_WORDS[COMP_CWORD - 1]}
    ((COMP_CWORD > 2)) && before=${COMP_WORDS[COMP_CWORD - 2]}
    # A first argument that names a subcommand runs it, with its own options.
    if ((COMP_CWORD > 1)); then
        case ${COMP_WORDS[1]} in
            @SUBCOMMAND_PATTERN@) command=${COMP_WORDS[1]} first=2 ;;
        esac
    fi
    # After "--" every argument is an operand.
    local i ended=
    for ((i = first; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && ended=1
    done
    # The option whose value this word is: --name=VALUE as one word, or as three when "="
    # breaks words (bash's default), or --name VALUE.
    local option= prefix= joined=
    if [[ -z $ended ]]; then
        if [[ $word == --*=* ]]; then
            option=${word%%=*} prefix=${word%%=*}= word=${word#*=} joined=1
        elif [[ $word == = ]]; then
            option=$previous word= joined=1
        elif [[ $previous == = ]]; then
            option=$before joined=1
        elif [[ $previous == -* ]]; then
            option=$previous
        fi
    fi
    local options= operands= value=
    case $command in
)";

// Closes the case, then picks what to offer; the order of the tests matters. A known value comes
// first and gets its prefix back, so "bright" becomes --palette=bright. A joined value of an
// option that takes none, as in --mute=x, offers nothing. After "--" a word that starts with a
// dash is completed as an operand. The -O keeps the folders already found, since mapfile would
// otherwise clear the array before adding the subcommands.
constexpr std::string_view BASH_REST = R"(    esac
    if [[ -n $value ]]; then
        _nuerata_offer "$value" "$word"
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    elif [[ -n $joined ]]; then
        COMPREPLY=()
    elif [[ -z $ended && $word == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$word")
    else
        _nuerata_offer "$operands" "$word"
        if ((COMP_CWORD == 1)); then
            mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(compgen -W '@SUBCOMMANDS@' -- "$word")
        fi
    fi
}
complete -o filenames -F _nuerata nuerata
)";

// `text` with every `name` in it replaced by `value`.
std::string filled(std::string_view text, std::string_view name, const std::string& value) {
    std::string result;
    // The search goes on behind each match in the input, so inserted text is never searched again.
    // `name` must not be empty, or `at` would not move. At the last piece `found` is npos, and
    // substr shortens the length to what is left, so the tail is copied before the return.
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(name, at);
        result += text.substr(at, found - at);
        if (found == std::string_view::npos) {
            return result;
        }
        result += value;
        at = found + name.size();
    }
}

// Fills the marks shared by the scripts; the bash pattern becomes "check | import | works".
// @SUBCOMMAND_ALTERNATIVES@ is left in place, and zsh_completion fills it.
std::string with_names(std::string_view text) {
    std::string pattern = subcommand_words();
    pattern = filled(pattern, " ", " | ");
    return filled(
        filled(filled(text, "@PALETTES@", palette_words()), "@SUBCOMMANDS@", subcommand_words()),
        "@SUBCOMMAND_PATTERN@", pattern);
}

// zsh's _arguments call for `command`, with `operands` saying how its operands complete.
std::string zsh_arguments(const CommandRules& command, const std::string& operands) {
    std::string text = "    _arguments -S";
    for (const CommandOption& option : command.options) {
        // An option with two names gets two specs; an absent short name comes back empty and is
        // skipped. --palette, for example, gives '--palette=:palette:(pc98 bright)'. The line
        // continuation is written before each spec, so none is left dangling after the last.
        for (const std::string& name : {long_name(option), short_name(option)}) {
            if (name.empty()) {
                continue;
            }
            text += " \\\n        '" + name;
            if (option.value != Kind::none) {
                // --name=VALUE or --name VALUE; -n VALUE.
                text += (name.starts_with("--") ? "=" : "") + std::string(":") + option.name + ":" +
                        shell_words(option.value).zsh_action;
            }
            text += "'";
        }
    }
    return text + " \\\n        '" + operands + "'\n";
}

// Leaves _nuerata open for zsh_completion to add the game's own _arguments call and the brace. zsh
// counts words from 1, so $words[2] is the first argument. For "nuerata works --s" the shift
// leaves "works --s" and CURRENT goes from 3 to 2, so the subcommand's function sees itself as the
// command.
constexpr std::string_view ZSH_GAME = R"(
# The game's operand: the folder to play in, or as the first argument a subcommand.
_nuerata_operand() {
    local -a alternatives=('folders:folder:_files -/')
    ((CURRENT == 2)) && alternatives+=('subcommands:subcommand:(@SUBCOMMANDS@)')
    _alternative $alternatives
}

_nuerata() {
    # A first argument that names a subcommand runs it, with its own options.
    if ((CURRENT > 2)) && [[ $words[2] == (@SUBCOMMAND_ALTERNATIVES@) ]]; then
        local command=$words[2]
        shift words
        ((CURRENT--))
        _nuerata_$command
        return
    fi
)";

// The fish options `-s x -l name`, with what the value is: a value that is a file may be any
// word (-r), any other is one of the words offered, if any (-x).
std::string fish_option(const CommandOption& option) {
    std::string text;
    if (option.short_name != 0) {
        text += std::string(" -s ") + option.short_name;
    }
    text += std::string(" -l ") + option.name;
    if (option.value == Kind::none) {
        return text;
    }
    const std::string offered = shell_words(option.value).fish;
    // The script turns file names off for the whole command, so a file value has to ask for them
    // with -F. --image gives " -l image -r -F", --seed gives " -l seed -x" and --palette gives "
    // -l palette -x -a 'pc98 bright'".
    return text + (offered == "-F" ? " -r" : " -x") + (offered.empty() ? "" : " " + offered);
}

// `commandline -opc` gives the finished words before the cursor, so a first argument still being
// typed counts as the game's. __nuerata_is therefore holds for just one command at a time, which
// keeps the options of one out of another's.
constexpr std::string_view FISH_FUNCTIONS = R"(
# The command the arguments are for: the subcommand the first argument names, or nuerata.
function __nuerata_is
    set -l words (commandline -opc)
    if set -q words[2]; and contains -- $words[2] @SUBCOMMANDS@
        test $words[2] = $argv[1]
    else
        test nuerata = $argv[1]
    end
end

# The card data files and folders the current word starts: the game lists the files whose names
# end in .dat in any case.
function __nuerata_card_data_files
    set -l word (commandline -ct)
    complete -C "__fish_command_without_completions $word" | string match -ri -- '^.*(?:\.dat|/)$'
end

complete -c nuerata -f
complete -c nuerata -n 'test (count (commandline -opc)) -eq 1' -a '@SUBCOMMANDS@'
)";

}  // namespace

std::string bash_completion() {
    std::string script = "# bash " + std::string(MADE_BY) + with_names(BASH_OFFER);
    for (const CommandRules* command : all_commands()) {
        // The game's branch is named "nuerata", the value $command starts with in the script.
        script += bash_command_case(*command);
    }
    return script + with_names(BASH_REST);
}

std::string zsh_completion() {
    // #compdef has to be on the very first line, where zsh's compinit looks for it.
    std::string script = "#compdef nuerata\n# zsh " + std::string(MADE_BY);
    for (const CommandRules& command : subcommand_rules()) {
        const ShellWords operands = shell_words(command.operands);
        script += "\n_nuerata_" + std::string(command.name) + "() {\n" +
                  zsh_arguments(command, "*:" + operands.zsh_message + ":" + operands.zsh_action) +
                  "}\n";
    }
    script += filled(with_names(ZSH_GAME), "@SUBCOMMAND_ALTERNATIVES@",
                     filled(subcommand_words(), " ", "|"));
    // The game completes one operand, at position 1, while the subcommands' "*:" specs above apply
    // to every operand.
    script += zsh_arguments(game_command(), "1:folder:_nuerata_operand");
    // Closes _nuerata and calls it: zsh autoloads the file as the function's body, so the first
    // completion would otherwise only define the functions.
    return script + "}\n\n_nuerata \"$@\"\n";
}

std::string fish_completion() {
    std::string script = "# fish " + std::string(MADE_BY) + with_names(FISH_FUNCTIONS);
    for (const CommandRules* command : all_commands()) {
        const std::string condition =
            "complete -c nuerata -n '__nuerata_is " + std::string(command->name) + "'";
        script += "\n";
        for (const CommandOption& option : command->options) {
            script += condition + fish_option(option) + "\n";
        }
        const std::string operands = shell_words(command->operands).fish;
        // Operands get a line without an option name, such as "complete -c nuerata -n
        // '__nuerata_is import' -F".
        script += condition + (operands.empty() ? "" : " " + operands) + "\n";
    }
    return script;
}

}  // namespace nuerata
