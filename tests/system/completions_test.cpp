// The shells' completions the build wrote (build/completions), run in each shell as a player's
// TAB runs them, in a folder of card data files, other files and a folder: they offer the
// subcommands first, each command's options as the table of the command lines holds them, the
// palettes' names for --palette, and card data files for check.  And the table is the program's:
// each of its subcommands runs, and the help names its options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_lines.hpp"
#include "services/pixels/palette.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::TemporaryFolder;
using testing_support::write_file;
using Offers = std::set<std::string>;

Offers lines_of(const std::string& text) {
    Offers lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.insert(line);
        }
    }
    return lines;
}

// Every name of the options of `command` that starts with `start`, as the table gives them.
Offers option_names(const CommandRules& command, const std::string& start) {
    Offers names;
    for (const CommandOption& option : command.options) {
        names.insert(std::string("--") + option.name);
        if (option.short_name != 0) {
            names.insert(std::string("-") + option.short_name);
        }
    }
    std::erase_if(names, [&start](const std::string& name) { return !name.starts_with(start); });
    return names;
}

Offers palette_names() {
    return Offers(PALETTE_NAMES.begin(), PALETTE_NAMES.end());
}

Offers with(Offers offers, const Offers& more) {
    offers.insert(more.begin(), more.end());
    return offers;
}

class Completions : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* file : {"kurashi.dat", "BOUKEN.DAT", "notes.txt"}) {
            write_file(folder_.path() / file, "");
        }
        fs::create_directory(folder_.path() / "decks");
    }

    // What bash's _nuerata offers for the words of a command line, the last being the one
    // completed, as COMP_WORDS holds them.
    Offers bash(const std::vector<std::string>& words) const {
        std::vector<std::string> command = {
            "env",
            "-C",
            folder_.path().string(),
            "bash",
            "-c",
            "source \"$0\" && COMP_WORDS=(\"${@:2}\") && COMP_CWORD=$1 && _nuerata && "
            "printf '%s\\n' \"${COMPREPLY[@]}\"",
            (scripts_ / "nuerata").string(),
            std::to_string(words.size() - 1)};
        command.insert(command.end(), words.begin(), words.end());
        const CommandResult result = testing_support::run(command);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        return lines_of(result.output);
    }

    // What fish offers for `line` (complete -C), without the descriptions.
    Offers fish(const std::string& line) const {
        const CommandResult result =
            testing_support::run({"env", "-C", folder_.path().string(), "fish", "--no-config", "-c",
                                  "source $argv[1]; or exit 1; complete -C $argv[2] | string "
                                  "replace -r '\\t.*' ''; or true",
                                  (scripts_ / "nuerata.fish").string(), line});
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        return lines_of(result.output);
    }

    // What zsh's completion system adds for `line` and a TAB (tests/system/zsh_matches.zsh).
    Offers zsh(const std::string& line) const {
        const fs::path matches = work_.path() / "matches";
        fs::remove(matches);
        const CommandResult result = testing_support::run(
            {"env", "-C", folder_.path().string(), "timeout", "60", "zsh", "-f",
             (testing_support::source_folder() / "tests/system/zsh_matches.zsh").string(),
             scripts_.string(), line, matches.string()});
        EXPECT_EQ(result.status, 0) << result.output << result.errors;
        return lines_of(testing_support::read_file(matches));
    }

    TemporaryFolder folder_{"nuerata-completions"};
    TemporaryFolder work_{"nuerata-completions-work"};
    fs::path scripts_ = testing_support::build_folder() / "completions";
};

TEST_F(Completions, BashOffersEveryOptionOfTheTableAndNoOther) {
    EXPECT_EQ(bash({"nuerata", "-"}), option_names(game_command(), "-"));
    EXPECT_EQ(bash({"nuerata", "--"}), option_names(game_command(), "--"));
    EXPECT_EQ(bash({"nuerata", "--mute", "--w"}), Offers{"--window"});
    for (const CommandRules& command : subcommand_rules()) {
        SCOPED_TRACE(command.name);
        EXPECT_EQ(bash({"nuerata", std::string(command.name), "-"}), option_names(command, "-"));
        EXPECT_EQ(bash({"nuerata", std::string(command.name), "--help", "--"}),
                  option_names(command, "--"));
    }
}

TEST_F(Completions, BashOffersSubcommandsOnlyAsTheFirstArgument) {
    const std::vector<std::string> names = subcommand_names();
    EXPECT_EQ(bash({"nuerata", ""}), with(Offers(names.begin(), names.end()), {"decks"}));
    EXPECT_EQ(bash({"nuerata", "ch"}), Offers{"check"});
    EXPECT_EQ(bash({"nuerata", "w"}), Offers{"works"});
    // Anywhere else the game's operand is a folder.
    EXPECT_EQ(bash({"nuerata", "--mute", ""}), Offers{"decks"});
    EXPECT_EQ(bash({"nuerata", "decks", "ch"}), Offers{});
}

TEST_F(Completions, BashOffersWhatEachValueAndOperandIs) {
    // A folder's slash is added by `complete -o filenames` once bash completes: a call of
    // _nuerata alone is without it.
    const Offers files = {"kurashi.dat", "BOUKEN.DAT", "notes.txt", "decks"};
    struct Case {
        std::vector<std::string> words;
        Offers offered;
    };
    // bash splits "--palette=b" at the "=" unless COMP_WORDBREAKS is told otherwise.
    const Case cases[] = {
        {{"nuerata", "--palette", "="}, palette_names()},
        {{"nuerata", "--palette", "=", "b"}, {"bright"}},
        {{"nuerata", "--palette", ""}, palette_names()},
        {{"nuerata", "--palette=p"}, {"--palette=pc98"}},
        {{"nuerata", "--seed", ""}, {}},
        {{"nuerata", "--mute", "="}, {}},
        {{"nuerata", "check", ""}, {"kurashi.dat", "BOUKEN.DAT", "decks"}},
        {{"nuerata", "check", "kurashi.dat", "B"}, {"BOUKEN.DAT"}},
        {{"nuerata", "check", "--", "-"}, {}},
        {{"nuerata", "import", ""}, files},
        {{"nuerata", "works", "--image", "=", "n"}, {"notes.txt"}},
        {{"nuerata", "works", "--since", ""}, {}},
        {{"nuerata", "works", "--text", ""}, files},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.words) {
            line += "[" + word + "]";
        }
        SCOPED_TRACE(line);
        EXPECT_EQ(bash(c.words), c.offered);
    }
}

TEST_F(Completions, BashRegistersTheFunction) {
    const CommandResult registered = testing_support::run(
        {"bash", "-c", "source \"$0\" && complete -p nuerata", (scripts_ / "nuerata").string()});
    EXPECT_EQ(registered.output, "complete -o filenames -F _nuerata nuerata\n");
}

TEST_F(Completions, ZshAndFishReadTheirScriptsAndOfferTheSame) {
    EXPECT_EQ(testing_support::run({"zsh", "-n", (scripts_ / "_nuerata").string()}).status, 0);
    EXPECT_EQ(testing_support::run({"fish", "-n", (scripts_ / "nuerata.fish").string()}).status, 0);
    const std::vector<std::string> names = subcommand_names();
    const Offers subcommands_and_folders = with(Offers(names.begin(), names.end()), {"decks"});
    EXPECT_EQ(zsh("nuerata "), subcommands_and_folders);
    EXPECT_EQ(fish("nuerata "), with(Offers(names.begin(), names.end()), {"decks/"}));
    EXPECT_EQ(zsh("nuerata --palette="), palette_names());
    EXPECT_EQ(fish("nuerata --palette "), palette_names());
    EXPECT_EQ(zsh("nuerata check "), (Offers{"kurashi.dat", "BOUKEN.DAT", "decks"}));
    EXPECT_EQ(fish("nuerata check "), (Offers{"kurashi.dat", "BOUKEN.DAT", "decks/"}));
    const CommandRules& works = subcommand_named("works");
    EXPECT_EQ(zsh("nuerata works --"), option_names(works, "--"));
    EXPECT_EQ(fish("nuerata works --"), option_names(works, "--"));
    EXPECT_EQ(zsh("nuerata --mute "), Offers{"decks"});
}

// The help of each command, written by hand, names every option of its table, and each
// subcommand of the table runs.
TEST_F(Completions, TheTableIsTheProgramsOwn) {
    const auto help_names_every_option = [](const CommandRules& command,
                                            const std::vector<std::string>& arguments) {
        std::vector<std::string> line = {testing_support::nuerata_program()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        const CommandResult help = testing_support::run(line);
        EXPECT_EQ(help.status, 0) << command.name;
        for (const CommandOption& option : command.options) {
            EXPECT_NE(help.output.find(std::string("--") + option.name), std::string::npos)
                << option.name << " in\n"
                << help.output;
        }
        return help.output;
    };
    help_names_every_option(game_command(), {"--help"});
    for (const CommandRules& command : subcommand_rules()) {
        const std::string name(command.name);
        EXPECT_EQ(
            help_names_every_option(command, {name, "--help"}).rfind("Usage: nuerata " + name, 0),
            0u);
    }
}

}  // namespace
}  // namespace nuerata
