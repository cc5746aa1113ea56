// The binary's subcommands, run as a deck author runs them: what they print, what they write and
// how they exit (0 success, 1 a finding or a failure, 2 a usage error); and --seed for the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"

// POSIX leaves this declaration to the program; the child is given the test's own environment
// through it.
extern char** environ;

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::built_deck_folder;
using testing_support::deck_source_folder;
using testing_support::dos_file;
using testing_support::file_bytes;
using testing_support::sjis;

// Lives for the whole run, so the pointer to it in the argument vector stays valid.
const std::string NUERATA = std::string(NUERATA_BINARY_DIR) + "/nuerata";

// A status of -1 means the program never ran: a pipe or the spawn failed. No exit status can be
// negative, so the tests' expected values never match it.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads until end of file or an error. End of file comes only when every copy of the pipe's write
// end is closed, so the caller must close its own first.
std::string read_all(int descriptor) {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Runs nuerata with `arguments` in `folder`, standard input from /dev/null; its standard error
// is read after its output, so the two must not fill a pipe together.
Outcome run_nuerata(const std::vector<std::string>& arguments, const fs::path& folder) {
    int out[2];
    int err[2];
    // Close-on-exec keeps the original pipe ends out of the program; the copies made below on 1
    // and 2 do not inherit the flag and survive.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    // These actions are carried out in the child, in the order added, before the program is
    // loaded.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reads meet end of file at once, and standard input is no terminal even when the tests are
    // started from one.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // File names in the arguments are therefore relative to the test's folder, while the test
    // process keeps its own directory.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The spawn call wants pointers to non-const characters but does not write through them. They
    // borrow from strings that outlive the call.
    std::vector<char*> argv = {const_cast<char*>(NUERATA.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The vector must end in a null pointer, as there is no count.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number directly rather than setting errno. The path is used as given, with
    // no search of PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    // With the parent's write ends closed above, this ends when the child exits or closes its
    // output; after a failed spawn it returns empty at once.
    outcome.out = read_all(out[0]);
    outcome.err = read_all(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    // Waiting comes after both reads, since a child blocked on a full pipe would never exit.
    // Without a spawned child there is no pid to wait for.
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A death by signal is reported as a shell does: signal 11 gives 139, which no expected
        // status here equals.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return outcome;
}

// The folder carries the name of the running test, so tests of this fixture can run side by side
// in separate processes.
class ToolsCommandLine : public ::testing::Test {
  protected:
    ToolsCommandLine()
        : folder(fs::path(NUERATA_BINARY_DIR) / "tests" /
                 ("tools-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // Clears what an interrupted earlier run may have left, since its destructor never ran.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ToolsCommandLine() override { fs::remove_all(folder); }

    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the bytes are written before the program is run.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    Outcome run(const std::vector<std::string>& arguments) const {
        return run_nuerata(arguments, folder);
    }

    fs::path folder;
};

TEST_F(ToolsCommandLine, EachSubcommandAnswersHelpAndRefusesWhatItDoesNotKnow) {
    for (const char* command : {"check", "import", "works"}) {
        SCOPED_TRACE(command);
        const Outcome help = run({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(help.out.rfind(std::string("Usage: nuerata ") + command, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
        // A long option may be shortened as long as it stays unambiguous.
        EXPECT_EQ(run({command, "--he"}).out, help.out);

        const Outcome bogus = run({command, "--bogus"});
        EXPECT_EQ(bogus.status, 2);
        EXPECT_EQ(bogus.out, "");
        EXPECT_EQ(bogus.err, std::string("nuerata ") + command +
                                 ": unrecognized option '--bogus'\nTry 'nuerata " + command +
                                 " --help' for more information.\n");
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each message is only the first line; the loop adds the help hint, naming the subcommand from
    // the first argument.
    const std::vector<Case> cases = {
        {{"check"}, "nuerata check: missing operand\n"},
        {{"check", "-x"}, "nuerata check: invalid option -- 'x'\n"},
        {{"import", "a.txt"}, "nuerata import: missing operand after 'a.txt'\n"},
        {{"import", "a.txt", "b.dat", "c"}, "nuerata import: extra operand 'c'\n"},
        {{"import", "a.txt", "b.txt"},
         "nuerata import: 'b.txt' is no card data file name: the game lists files ending in "
         ".dat\n"},
        {{"works", "a", "b"}, "nuerata works: extra operand 'b'\n"},
        {{"works", "--since"}, "nuerata works: option '--since' requires an argument\n"},
        {{"works", "--since=yesterday"},
         "nuerata works: invalid date 'yesterday' (give it as YYYY-MM-DD)\n"},
        {{"works", "--help=x"}, "nuerata works: option '--help' doesn't allow an argument\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        const std::string command = c.arguments[0];
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err,
                  c.message + "Try 'nuerata " + command + " --help' for more information.\n");
    }
}

TEST_F(ToolsCommandLine, CheckPrintsFindingsAndExitsOneOnAny) {
    const std::string clean = file_bytes(built_deck_folder() / "kurashi.dat");
    put("clean.dat", clean);
    // The deal size and connector sections are present, so the number of cards is the only
    // finding. The comma separates two phrases of a single card.
    put("few.dat", dos_file({"genr", "少し", "draw", "4", "conj", "が", "card", "あ,い"}));
    EXPECT_EQ(run({"check", "clean.dat"}).status, 0);
    EXPECT_EQ(run({"check", "clean.dat"}).out, "");

    // One bad operand does not stop the rest: findings go to standard output, unreadable operands
    // to standard error, and the clean file adds nothing to either.
    const Outcome outcome = run({"check", "clean.dat", "few.dat", "missing.dat", "."});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "few.dat: error: 1 card, and a round needs 6: the game ends before the first deal\n");
    EXPECT_EQ(outcome.err,
              "nuerata check: missing.dat: No such file or directory\n"
              "nuerata check: .: Is a directory\n");

    // A path names the file in its folder, as the game there would read it.
    fs::create_directories(folder / "sub");
    // This deck lacks the deal size and connectors too, so the card error is not the first line.
    // The newline in the search pins the path to the start of its line.
    put("sub/few.dat", dos_file({"genr", "少し", "card", "あ,い"}));
    EXPECT_NE(run({"check", "sub/few.dat"}).out.find("\nsub/few.dat: error: 1 card, "),
              std::string::npos);
}

TEST_F(ToolsCommandLine, ImportWritesTheCardFileAndChecksIt) {
    const fs::path source = deck_source_folder() / "kurashi.txt";
    const Outcome clean = run({"import", source.string(), "kurashi.dat"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    // Joined, both streams are checked for silence at once.
    EXPECT_EQ(clean.out + clean.err, "");
    EXPECT_EQ(file_bytes(folder / "kurashi.dat"), file_bytes(built_deck_folder() / "kurashi.dat"));

    // The source is UTF-8 with bare newlines; the result must equal the same lines as a DOS file.
    // The upper-case ending is accepted as well.
    put("few.txt", "genr\n少し\ncard\nあ,い\n");
    const Outcome few = run({"import", "few.txt", "FEW.DAT"});
    EXPECT_EQ(few.status, 1);
    EXPECT_EQ(few.err,
              "FEW.DAT: warning: no deal size section \"draw\": the game deals 4 cards a round\n"
              "FEW.DAT: error: 1 card, and a round needs 6: the game ends before the first deal\n"
              "FEW.DAT: warning: no connectors (つなぎ): the phrases of a work cannot be joined\n");
    // Findings set the exit status but do not hold the file back, unlike a failed conversion.
    EXPECT_EQ(file_bytes(folder / "FEW.DAT"), dos_file({"genr", "少し", "card", "あ,い"}));

    // A character without a code: nothing is written, not even over an older file.
    put("emoji.txt", "genr\n絵文字😀\n");
    put("emoji.dat", "older");
    const Outcome emoji = run({"import", "emoji.txt", "emoji.dat"});
    EXPECT_EQ(emoji.status, 1);
    // The column counts characters, not bytes: three kanji of three UTF-8 bytes each stand before
    // the emoji, so it is 4 and not 10.
    EXPECT_EQ(emoji.err,
              "emoji.txt:2:4: error: 「😀」 (U+1F600) has no Shift-JIS code\n"
              "nuerata import: emoji.txt: not converted\n");
    EXPECT_EQ(file_bytes(folder / "emoji.dat"), "older");

    put("same.dat", "genr\nx\n");
    // Two spellings of one file count as the same, which is a usage error.
    EXPECT_EQ(run({"import", "same.dat", "./same.dat"}).status, 2);
    EXPECT_EQ(run({"import", "missing.txt", "x.dat"}).err,
              "nuerata import: missing.txt: No such file or directory\n");
}

TEST_F(ToolsCommandLine, WorksReadsTheGamesRataTxtByDefault) {
    // The game pads the hour with a blank; the listing is expected to show it as 09.
    const std::string header =
        "\r\n2026-12-20  9:05:07\r\n" + sjis("  ジャンル：おやつ") + "\r\n" + sjis("　");
    put("rata.txt", header + sjis("プリンが固い") + "\r\n");
    const Outcome listed = run({"works"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "2026-12-20 09:05:07  おやつ\n  プリンが固い\n");
    // The only game is from the day before, so it is left out.
    EXPECT_EQ(run({"works", "--since", "2026-12-21", "rata.txt"}).out, "");

    fs::remove(folder / "rata.txt");
    const Outcome missing = run({"works"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nuerata works: rata.txt: No such file or directory\n");
}

TEST_F(ToolsCommandLine, TheGameTakesASeed) {
    // Without a terminal the game does not start, but the seed was read.
    const Outcome seeded = run({"--seed", "65535"});
    // Input is /dev/null and output a pipe, so the run ends at the terminal check. Reaching that
    // message rather than a usage error shows that the seed was accepted.
    EXPECT_EQ(seeded.status, 1);
    EXPECT_EQ(seeded.err, "nuerata: standard input and standard output must be a terminal\n");
    // Both ends of the range, 0 and 65535, get equally far.
    EXPECT_EQ(run({"--seed=0"}).err, seeded.err);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The values lie one outside each end, and an empty seed is refused rather than read as 0.
    const std::vector<Case> cases = {
        {{"--seed"}, "nuerata: option requires an argument '--seed'\n"},
        {{"--seed", "65536"}, "nuerata: invalid seed (0-65535) '65536'\n"},
        {{"--seed=-1"}, "nuerata: invalid seed (0-65535) '-1'\n"},
        {{"--seed="}, "nuerata: invalid seed (0-65535) ''\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, c.message + "Try 'nuerata --help' for more information.\n");
    }
}

}  // namespace
}  // namespace nuerata
