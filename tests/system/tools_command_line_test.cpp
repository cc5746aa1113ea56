// The binary's subcommands, run as a deck author runs them: what they print, what they write and
// how they exit (0 success, 1 a finding or a failure, 2 a usage error); and --seed for the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/texts.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::built_deck_folder;
using testing_support::CommandResult;
using testing_support::deck_source_folder;
using testing_support::dos_file;
using testing_support::nuerata_program;
using testing_support::read_file;
using testing_support::sjis;
using testing_support::TemporaryFolder;
using testing_support::write_file;

// Runs the real program as a child process in a temporary folder. A test puts files there, runs a
// command line on their relative names, then compares exit status, both output streams and, where
// files are written, their bytes. GoogleTest builds a new fixture object for each test, so each
// has its own folder and no test sees files left by another.
class ToolsCommandLine : public ::testing::Test {
  protected:
    void put(const std::string& name, const std::string& bytes) const {
        write_file(folder.path() / name, bytes);
    }
    std::string bytes_of(const std::string& name) const { return read_file(folder.path() / name); }
    // Runs nuerata with `arguments` in the test's folder, in the locale `lang` ("" for none).
    CommandResult run(const std::vector<std::string>& arguments,
                      const std::string& lang = "") const {
        // `env -C` changes the working directory before it starts the program, so relative
        // operands and the default rata.txt are looked up in the test's folder. The program's own
        // path has to resolve from there too.
        std::vector<std::string> command = {"env", "-C", folder.path().string(), nuerata_program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // LC_ALL overrides the other locale variables, and the LC_ ones override LANG. All are
        // named here because a value inherited from the tester's shell would otherwise win over
        // the `lang` asked for.
        std::vector<std::string> locale = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
        if (!lang.empty()) {
            locale.push_back("LANG=" + lang);
        }
        return testing_support::run(command, {-1, -1, locale});
    }

    TemporaryFolder folder{"nuerata-tools"};
};

TEST_F(ToolsCommandLine, EachSubcommandAnswersHelpAndRefusesWhatItDoesNotKnow) {
    for (const char* command : {"check", "import", "works"}) {
        SCOPED_TRACE(command);
        const CommandResult help = run({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // rfind with position 0 can match at the very start or not at all, so this is a test for a
        // prefix: the help has to begin with the usage line of its own subcommand.
        EXPECT_EQ(help.output.rfind(std::string("Usage: nuerata ") + command, 0), 0u)
            << help.output;
        EXPECT_EQ(help.errors, "");
        // An unambiguous beginning of a long option stands for the whole option, so `--he` must
        // give the same text as `--help`.
        EXPECT_EQ(run({command, "--he"}).output, help.output);
        EXPECT_EQ(run({command, "-h"}).output, help.output);
        // GNU order: the option after an operand counts too.
        EXPECT_EQ(run({command, "x", "--help"}).output, help.output);

        const CommandResult bogus = run({command, "--bogus"});
        EXPECT_EQ(bogus.status, 2);
        // The complaint belongs on standard error; standard output stays empty, so a redirected
        // listing never receives it.
        EXPECT_EQ(bogus.output, "");
        EXPECT_EQ(bogus.errors, std::string("nuerata ") + command +
                                    ": unrecognized option '--bogus'\nTry 'nuerata " + command +
                                    " --help' for more information.\n");
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The folder is empty in this test, yet no case expects a complaint about an absent file. The
    // arguments are judged before files are opened: `import a.txt b.txt` is refused for the name
    // b.txt with status 2, although a.txt does not exist either. Each case holds the first line of
    // the message; the loop adds the hint.
    const std::vector<Case> cases = {
        {{"check"}, "nuerata check: missing operand\n"},
        {{"check", "-x"}, "nuerata check: unrecognized option '-x'\n"},
        {{"import", "a.txt"}, "nuerata import: missing operand after 'a.txt'\n"},
        {{"import", "a.txt", "b.dat", "c"}, "nuerata import: extra operand 'c'\n"},
        {{"import", "a.txt", "b.txt"},
         "nuerata import: 'b.txt' is no card data file name: the game lists files ending in "
         ".dat\n"},
        {{"works", "a", "b"}, "nuerata works: extra operand 'b'\n"},
        {{"works", "--since"}, "nuerata works: option requires an argument '--since'\n"},
        {{"works", "a", "--since"}, "nuerata works: option requires an argument '--since'\n"},
        {{"works", "--since=yesterday"},
         "nuerata works: invalid date 'yesterday' (give it as YYYY-MM-DD)\n"},
        {{"works", "--help=x"}, "nuerata works: option doesn't allow an argument '--help'\n"},
    };
    for (const Case& c : cases) {
        const CommandResult outcome = run(c.arguments);
        // The hint names the subcommand, so each case must have it as its first argument.
        const std::string command = c.arguments[0];
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.errors,
                  c.message + "Try 'nuerata " + command + " --help' for more information.\n");
    }
}

// `text` with every "nuerata" made "nuerata COMMAND".
std::string as_said_by(std::string text, const std::string& command) {
    for (std::size_t at = text.find("nuerata"); at != std::string::npos;
         at = text.find("nuerata", at + 1)) {
        // 7 is the length of "nuerata". For `check`, "nuerata: x" becomes "nuerata check: x", and
        // "Try 'nuerata --help'" becomes "Try 'nuerata check --help'". The search goes on from `at
        // + 1`; starting again at `at` would find the same word for ever.
        text.insert(at + 7, " " + command);
    }
    return text;
}

// The game and each subcommand word the same error of usage alike, in the player's language.
TEST_F(ToolsCommandLine, UsageErrorsAreWordedAsTheGameWordsThem) {
    for (const std::string lang : {"", "ja_JP.UTF-8"}) {
        for (const std::string option : {"-x", "--bogus", "--help=x"}) {
            // The game's own message is the reference, so a new wording passes as long as the game
            // and the subcommands share it.
            const CommandResult game = run({option}, lang);
            EXPECT_EQ(game.status, 2);
            for (const std::string command : {"check", "import", "works"}) {
                const CommandResult tool = run({command, option}, lang);
                EXPECT_EQ(tool.status, 2);
                EXPECT_EQ(tool.errors, as_said_by(game.errors, command)) << lang << " " << option;
            }
        }
    }
    // The loop compares the programs with each other and would also pass if they all answered in
    // English under a Japanese locale. This literal text pins the translation.
    EXPECT_EQ(run({"check", "--bogus"}, "ja_JP.UTF-8").errors,
              "nuerata check: 知らないオプション '--bogus'\n"
              "詳しくは 'nuerata check --help' を実行してください。\n");
}

// In a Japanese locale every subcommand answers in Japanese: its help, its findings, its errors.
TEST_F(ToolsCommandLine, SubcommandsSpeakThePlayersLanguage) {
    for (const char* command : {"check", "import", "works"}) {
        const CommandResult help = run({command, "--help"}, "ja_JP.UTF-8");
        EXPECT_EQ(help.output.rfind(std::string("使い方: nuerata ") + command, 0), 0u)
            << help.output;
        // Walks the help line by line, each ended by a newline, and holds it to at most 79
        // columns. display_width is used rather than size(), because a kana takes three bytes in
        // UTF-8 and bytes would not tell the columns.
        std::size_t start = 0;
        for (std::size_t end; (end = help.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            EXPECT_LT(display_width(help.output.substr(start, end - start)), 80)
                << help.output.substr(start, end - start);
        }
    }
    put("few.dat", dos_file({"genr", "少し", "draw", "4", "conj", "が", "card", "あ,い"}));
    put("emoji.txt", "genr\n絵文字😀\n");
    // A file that exists but holds no work gets a message of its own, unlike a missing file, which
    // is reported with the system's error text.
    put("rata.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        std::string errors;
    };
    // Findings of `check` are its result and go to standard output. What stops a command, and what
    // `import` finds, goes to standard error, so each case states both streams.
    const std::vector<Case> cases = {
        {{"check", "few.dat"},
         "few.dat: エラー: カードが 1 枚で、一回に 6 "
         "枚要ります：ゲームは最初に配る前に終わります\n",
         ""},
        {{"check"},
         "",
         "nuerata check: 引数がありません\n詳しくは 'nuerata check --help' を実行してください。\n"},
        {{"check", "/dev/zero"}, "", "nuerata check: /dev/zero: 通常のファイルではありません\n"},
        {{"import", "emoji.txt", "emoji.dat"},
         "",
         "emoji.txt:2:4: エラー: 「😀」 (U+1F600) には Shift-JIS の符号がありません\n"
         "nuerata import: emoji.txt: 変換しませんでした\n"},
        {{"works", "--since=yesterday"},
         "",
         "nuerata works: 正しくない日付 'yesterday'（YYYY-MM-DD の形で）\n"
         "詳しくは 'nuerata works --help' を実行してください。\n"},
        {{"works", "--text"}, "", "nuerata works: rata.txt: 保存した作品がありません\n"},
    };
    for (const Case& c : cases) {
        const CommandResult outcome = run(c.arguments, "ja_JP.UTF-8");
        EXPECT_EQ(outcome.output, c.output) << c.arguments[0];
        EXPECT_EQ(outcome.errors, c.errors) << c.arguments[0];
    }
}

TEST_F(ToolsCommandLine, CheckPrintsFindingsAndExitsOneOnAny) {
    const std::string clean = read_file(built_deck_folder() / "kurashi.dat");
    put("clean.dat", clean);
    put("few.dat", dos_file({"genr", "少し", "draw", "4", "conj", "が", "card", "あ,い"}));
    EXPECT_EQ(run({"check", "clean.dat"}).status, 0);
    EXPECT_EQ(run({"check", "clean.dat"}).output, "");

    // One run mixes a file without findings, one with a finding and two that cannot be read. The
    // run goes on after a failure, since "." is still reported after missing.dat, and a single
    // finding or failure is enough for status 1.
    const CommandResult outcome = run({"check", "clean.dat", "few.dat", "missing.dat", "."});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output,
              "few.dat: error: 1 card, and a round needs 6: the game ends before the first deal\n");
    EXPECT_EQ(outcome.errors,
              "nuerata check: missing.dat: No such file or directory\n"
              "nuerata check: .: Is a directory\n");

    // A path names the file in its folder, as the game there would read it.
    fs::create_directories(folder.path() / "sub");
    put("sub/few.dat", dos_file({"genr", "少し", "card", "あ,い"}));
    // The leading newline ties the path to the start of a line and needs a line before it. The
    // warning about the absent draw section supplies that, as this deck has neither `draw` nor
    // `conj`.
    EXPECT_NE(run({"check", "sub/few.dat"}).output.find("\nsub/few.dat: error: 1 card, "),
              std::string::npos);
}

// The slips a newcomer makes, as the author sees them in the terminal: a keyword in capitals,
// a symbols switch in capitals and a full-width comma, each at its line.
TEST_F(ToolsCommandLine, CheckTellsTheSlipsTheGameTakesWithoutAWord) {
    put("slips.dat", dos_file({"genr", "おやつ", "draw", "4", "code", "OFF", "conj", "が", "card",
                               "プリン，固め", "ドーナツ,穴", "せんべい,ぬれ", "麦茶,冷えた",
                               "ケーキ,苺", "飴,甘い", "CONJ", "と"}));
    const CommandResult outcome = run({"check", "slips.dat"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output,
              "slips.dat:6:1: warning: symbols stay on: only `off` in lower case turns them off\n"
              "slips.dat:10:4: warning: a full-width comma 「，」 separates no phrases: the "
              "separator is the ASCII comma \",\"\n"
              "slips.dat:16:1: error: unknown keyword, did you mean `conj`?\n");
}

TEST_F(ToolsCommandLine, ImportWritesTheCardFileAndChecksIt) {
    const fs::path source = deck_source_folder() / "kurashi.txt";
    const CommandResult clean = run({"import", source.string(), "kurashi.dat"});
    EXPECT_EQ(clean.status, 0) << clean.errors;
    EXPECT_EQ(clean.output + clean.errors, "");
    // The build's own copy of the deck is the reference, so an import run by hand must give the
    // same bytes as the one in the build folder.
    EXPECT_EQ(bytes_of("kurashi.dat"), read_file(built_deck_folder() / "kurashi.dat"));

    put("few.txt", "genr\n少し\ncard\nあ,い\n");
    // The upper-case name shows that the .dat ending is accepted in either case.
    const CommandResult few = run({"import", "few.txt", "FEW.DAT"});
    // Findings give status 1 but do not hold back the output: FEW.DAT is written all the same. A
    // source that cannot be converted, as below, leaves the output untouched.
    EXPECT_EQ(few.status, 1);
    EXPECT_EQ(few.errors,
              "FEW.DAT: warning: no deal size section \"draw\": the game deals 4 cards a round\n"
              "FEW.DAT: error: 1 card, and a round needs 6: the game ends before the first deal\n"
              "FEW.DAT: warning: no connectors (つなぎ): the phrases of a work cannot be joined\n");
    EXPECT_EQ(bytes_of("FEW.DAT"), dos_file({"genr", "少し", "card", "あ,い"}));

    // A character without a code: nothing is written, not even over an older file.
    put("emoji.txt", "genr\n絵文字😀\n");
    put("emoji.dat", "older");
    const CommandResult emoji = run({"import", "emoji.txt", "emoji.dat"});
    EXPECT_EQ(emoji.status, 1);
    EXPECT_EQ(emoji.errors,
              "emoji.txt:2:4: error: 「😀」 (U+1F600) has no Shift-JIS code\n"
              "nuerata import: emoji.txt: not converted\n");
    EXPECT_EQ(bytes_of("emoji.dat"), "older");

    put("same.dat", "genr\nx\n");
    // The two names differ as text but lead to one file, so comparing the strings would not catch
    // it. It counts as a usage error, because the output would replace its own source.
    EXPECT_EQ(run({"import", "same.dat", "./same.dat"}).status, 2);
    EXPECT_EQ(run({"import", "missing.txt", "x.dat"}).errors,
              "nuerata import: missing.txt: No such file or directory\n");
}

TEST_F(ToolsCommandLine, WorksReadsTheGamesRataTxtByDefault) {
    // A work as rata.txt holds it: an empty line, the date with a one-digit hour padded by a
    // space, the genre, then the text after a full-width space, in Shift-JIS with CRLF. The
    // listing turns " 9:05:07" into "09:05:07", drops the genre's label and prints UTF-8 with
    // plain newlines.
    const std::string header =
        "\r\n2026-12-20  9:05:07\r\n" + sjis("  ジャンル：おやつ") + "\r\n" + sjis("　");
    put("rata.txt", header + sjis("プリンが固い") + "\r\n");
    const CommandResult listed = run({"works"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, "2026-12-20 09:05:07  おやつ\n  プリンが固い\n");
    // The work is dated the day before, so the filter leaves nothing and the output is empty.
    EXPECT_EQ(run({"works", "--since", "2026-12-21", "rata.txt"}).output, "");

    fs::remove(folder.path() / "rata.txt");
    const CommandResult missing = run({"works"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, "nuerata works: rata.txt: No such file or directory\n");
}

TEST_F(ToolsCommandLine, TheGameTakesASeed) {
    // Without a terminal the game does not start, but the seed was read.
    const CommandResult seeded = run({"--seed", "65535"});
    // Status 1 shows that the seed was accepted, as a refused one gives 2. 65535 and 0 are the two
    // ends of the range; 65536 and -1 in the cases below lie just outside it.
    EXPECT_EQ(seeded.status, 1);
    EXPECT_EQ(seeded.errors, "nuerata: standard input and standard output must be a terminal\n");
    // The value may also be joined to the option with an equals sign.
    EXPECT_EQ(run({"--seed=0"}).errors, seeded.errors);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--seed"}, "nuerata: option requires an argument '--seed'\n"},
        {{"--seed", "65536"}, "nuerata: invalid seed (0-65535) '65536'\n"},
        {{"--seed=-1"}, "nuerata: invalid seed (0-65535) '-1'\n"},
        {{"--seed="}, "nuerata: invalid seed (0-65535) ''\n"},
    };
    for (const Case& c : cases) {
        const CommandResult outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.errors, c.message + "Try 'nuerata --help' for more information.\n");
    }
}

// A fifo would block a tool for ever and a device would feed it without end: the tools read only
// regular files, as the game does.
TEST_F(ToolsCommandLine, ToolsReadOnlyRegularFiles) {
    // ASSERT ends the test here if the fifo cannot be made; the cases would otherwise fail with a
    // misleading message about a missing file.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.dat").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {{"check", "fifo.dat"}, "nuerata check: fifo.dat: not a regular file\n"},
        {{"works", "fifo.dat"}, "nuerata works: fifo.dat: not a regular file\n"},
        {{"import", "fifo.dat", "out.dat"}, "nuerata import: fifo.dat: not a regular file\n"},
        {{"check", "/dev/zero"}, "nuerata check: /dev/zero: not a regular file\n"},
        {{"works", "/dev/zero"}, "nuerata works: /dev/zero: not a regular file\n"},
        {{"import", "/dev/zero", "out.dat"}, "nuerata import: /dev/zero: not a regular file\n"},
    };
    for (const Case& c : cases) {
        const CommandResult outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.errors;
        // Joining the streams checks in one step that the message is all that was printed.
        EXPECT_EQ(outcome.output + outcome.errors, c.errors);
    }
    EXPECT_FALSE(fs::exists(folder.path() / "out.dat"));
}

// A file larger than any the game reads whole is read only as far as a bound, and the tool says
// where it stopped.
TEST_F(ToolsCommandLine, ToolsReadABoundedPartOfAHugeFile) {
    const std::string huge(5'000'000, 'x');
    put("huge.dat", huge);
    put("huge.txt", huge);
    const CommandResult checked = run({"check", "huge.dat"});
    EXPECT_EQ(checked.status, 1);
    // The text is searched for rather than compared whole, which leaves room for other findings
    // about this content.
    EXPECT_NE(checked.output.find("huge.dat:1: error: the game reads the first 1,048,576 bytes of "
                                  "a file, which end in this line: it reads nothing after them, "
                                  "and the check stopped reading after 4,194,304 bytes of the "
                                  "file\n"),
              std::string::npos)
        << checked.output;

    const CommandResult imported = run({"import", "huge.txt", "out.dat"});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(imported.errors,
              "nuerata import: huge.txt: reading stopped after 4,194,304 bytes: the game reads "
              "1,048,576 bytes of a card data file, and this source is larger\n");
    // `check` still reports on the part it read, but `import` gives up: a deck cut off at the
    // bound would be a wrong card file.
    EXPECT_FALSE(fs::exists(folder.path() / "out.dat"));
}

// The output is written through a temporary file of import's own: a link or a file planted
// where an older import kept its partial output is neither written through nor destroyed.
TEST_F(ToolsCommandLine, ImportWritesThroughNothingPlanted) {
    put("deck.txt", "genr\n少し\n");
    put("precious", "precious bytes");
    // The link's target is relative and so resolves within the folder. An import that opened
    // out.dat.partial for writing would follow it and overwrite `precious`.
    fs::create_symlink("precious", folder.path() / "out.dat.partial");
    put("other.dat.partial", "kept too");
    // Here the output name itself is the link. Import has to put a regular file in its place, not
    // write to where it points.
    fs::create_symlink("precious", folder.path() / "link.dat");

    for (const char* output : {"out.dat", "other.dat", "link.dat"}) {
        // The result is not looked at, since findings about this deck of a genre alone do not
        // matter here; the files left behind do.
        run({"import", "deck.txt", output});
        EXPECT_EQ(bytes_of(output), dos_file({"genr", "少し"})) << output;
        EXPECT_FALSE(fs::is_symlink(folder.path() / output)) << output;
    }
    EXPECT_EQ(bytes_of("precious"), "precious bytes");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "out.dat.partial"));
    EXPECT_EQ(bytes_of("other.dat.partial"), "kept too");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) {
        ++entries;
    }
    // Five entries were planted: deck.txt, precious, out.dat.partial, other.dat.partial and
    // link.dat. The imports add out.dat and other.dat and replace link.dat, which makes 7; an
    // eighth would be a leftover temporary file.
    EXPECT_EQ(entries, 7u) << "no temporary file is left";
}

}  // namespace
}  // namespace nuerata
