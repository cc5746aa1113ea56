// The nuerata binary's command line: --help and --version in the GNU manner, anything else
// refused, and no game (nothing drawn) unless standard input and output are a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/process.hpp"

namespace nuerata {
namespace {

using testing_support::CommandResult;

// Runs nuerata with `arguments`, its standard input from `input` (or /dev/null), its standard
// output and error captured.
CommandResult run_nuerata(const std::vector<std::string>& arguments, int input = -1) {
    std::vector<std::string> command = {testing_support::nuerata_program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return testing_support::run(command, input);
}

TEST(CommandLine, VersionAndHelp) {
    const CommandResult version = run_nuerata({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "nuerata ver 1.00\n");
    EXPECT_EQ(version.errors, "");

    const CommandResult help = run_nuerata({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: nuerata [OPTION]\n", 0), 0u) << help.output;
    EXPECT_NE(
        help.output.find("Tab or Shift+Tab    SHIFT+RETURN, for terminals that report no SHIFT"),
        std::string::npos);
    EXPECT_NE(help.output.find("--version  output version information and exit"),
              std::string::npos);
    EXPECT_EQ(help.errors, "");

    // Shortened, and acting where they stand, as getopt has it.
    EXPECT_EQ(run_nuerata({"--vers"}).output, version.output);
    EXPECT_EQ(run_nuerata({"--h"}).output, help.output);
    EXPECT_EQ(run_nuerata({"cards.dat", "--version"}).output, version.output);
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
        const CommandResult outcome = run_nuerata(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.output, "") << c.message;
        EXPECT_EQ(outcome.errors, c.message + "Try 'nuerata --help' for more information.\n");
    }
}

TEST(CommandLine, NoTerminalNoGame) {
    const CommandResult piped = run_nuerata({});
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.output, "");
    EXPECT_EQ(piped.errors, "nuerata: standard input and standard output must be a terminal\n");

    // Standard input a terminal, standard output not: the terminal is left alone.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    const CommandResult half = run_nuerata({}, slave);
    EXPECT_EQ(half.status, 1);
    EXPECT_EQ(half.output, "");
    EXPECT_NE(half.errors.find("must be a terminal"), std::string::npos);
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
