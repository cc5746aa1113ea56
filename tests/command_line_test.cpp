// The nuerata binary's command line: --help and --version in the GNU manner, anything else
// refused, and no game (nothing drawn) unless standard input and output are a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace nuerata {
namespace {

const std::string NUERATA = std::string(NUERATA_BINARY_DIR) + "/nuerata";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_all(int descriptor) {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Runs nuerata with `arguments`, its standard input from `input` (or /dev/null), its standard
// output and error captured through pipes.
Outcome run_nuerata(const std::vector<std::string>& arguments, int input = -1) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv = {const_cast<char*>(NUERATA.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    outcome.out = read_all(out[0]);
    outcome.err = read_all(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return outcome;
}

TEST(CommandLine, VersionAndHelp) {
    const Outcome version = run_nuerata({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "nuerata ver 1.00\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = run_nuerata({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: nuerata [OPTION]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Tab or Shift+Tab    SHIFT+RETURN, for terminals that report no SHIFT"),
              std::string::npos);
    EXPECT_NE(help.out.find("--version  output version information and exit"), std::string::npos);
    EXPECT_EQ(help.err, "");

    // Shortened, and acting where they stand, as getopt has it.
    EXPECT_EQ(run_nuerata({"--vers"}).out, version.out);
    EXPECT_EQ(run_nuerata({"--h"}).out, help.out);
    EXPECT_EQ(run_nuerata({"cards.dat", "--version"}).out, version.out);
    EXPECT_EQ(run_nuerata({"--version", "--bogus"}).status, 0);
}

TEST(CommandLine, AnythingElseIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "nuerata: unrecognized option '--bogus'\n"},
        {{"-h"}, "nuerata: unrecognized option '-h'\n"},
        {{"cards.dat"}, "nuerata: extra operand 'cards.dat'\n"},
        {{"x", "--bogus"}, "nuerata: unrecognized option '--bogus'\n"},
        {{"--", "--help"}, "nuerata: extra operand '--help'\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run_nuerata(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.err, c.message + "Try 'nuerata --help' for more information.\n");
    }
}

TEST(CommandLine, NoTerminalNoGame) {
    const Outcome piped = run_nuerata({});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_EQ(piped.err, "nuerata: standard input and standard output must be a terminal\n");

    // Standard input a terminal, standard output not: the terminal is left alone.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    const Outcome half = run_nuerata({}, slave);
    EXPECT_EQ(half.status, 1);
    EXPECT_EQ(half.out, "");
    EXPECT_NE(half.err.find("must be a terminal"), std::string::npos);
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    pollfd drawn{master, POLLIN, 0};
    EXPECT_EQ(::poll(&drawn, 1, 0), 0) << "something was sent to the terminal";
    ::close(slave);
    ::close(master);
}

}  // namespace
}  // namespace nuerata
