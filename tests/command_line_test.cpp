// The nuerata binary's command line: --help (in English, or Japanese in a Japanese locale) and
// --version in the GNU manner, one folder to play in, anything else refused, and no game
// (nothing drawn) unless standard input and output are a terminal that can show it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program/keys.hpp"
#include "program/texts.hpp"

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

// This process's environment without the locale, which the tests set themselves, and with
// `changes`: "NAME=value" sets a variable, "NAME" removes it.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    std::vector<std::string> names = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
    for (const std::string& change : changes) {
        names.push_back(change.substr(0, change.find('=')));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            environment.push_back(text);
        }
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    return environment;
}

struct Invocation {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // changes, as environment_with takes them
    int input = -1;                        // standard input; /dev/null when negative
    int output = -1;                       // standard output; captured when negative
};

// Runs nuerata as `how` says; standard error, and standard output unless given, are captured
// through pipes.
Outcome run_with(const Invocation& how) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, how.input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, how.output >= 0 ? how.output : out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv = {const_cast<char*>(NUERATA.c_str())};
    for (const std::string& argument : how.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = environment_with(how.environment);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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

Outcome run_nuerata(const std::vector<std::string>& arguments, int input = -1) {
    return run_with(Invocation{arguments, {}, input});
}

// A pseudo-terminal whose far end a test reads.
struct PseudoTerminal {
    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
            slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        }
    }
    ~PseudoTerminal() {
        ::close(slave);
        ::close(master);
    }
    // Whether anything was sent to the terminal.
    bool written_to() const {
        pollfd drawn{master, POLLIN, 0};
        return ::poll(&drawn, 1, 0) != 0;
    }
    int master = -1;
    int slave = -1;
};

TEST(CommandLine, VersionAndHelp) {
    const Outcome version = run_nuerata({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "nuerata " NUERATA_VERSION
                           "\n"
                           "Copyright (C) 2026 The nuerata authors\n"
                           "License MIT: <https://opensource.org/licenses/MIT>\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = run_nuerata({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: nuerata [OPTION]... [FOLDER]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\n  Tab or Shift+Tab        SHIFT+RETURN, for terminals that do not"),
              std::string::npos)
        << help.out;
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
        {{"decks", "cards.dat"}, "nuerata: extra operand 'cards.dat'\n"},
        {{"x", "--bogus"}, "nuerata: unrecognized option '--bogus'\n"},
        {{"--", "x", "--help"}, "nuerata: extra operand '--help'\n"},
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
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(terminal.slave, &before), 0);
    const Outcome half = run_nuerata({}, terminal.slave);
    EXPECT_EQ(half.status, 1);
    EXPECT_EQ(half.out, "");
    EXPECT_NE(half.err.find("must be a terminal"), std::string::npos);
    termios after{};
    ASSERT_EQ(::tcgetattr(terminal.slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_FALSE(terminal.written_to()) << "something was sent to the terminal";
}

TEST(CommandLine, HelpInEnglishOrJapanese) {
    struct Case {
        std::vector<std::string> locale;
        bool japanese;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"LANG=ja_JP.UTF-8"}, true},
        {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=C.UTF-8"}, true},
        {{"LC_ALL=ja_JP.utf8"}, true},
        {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, false},  // LC_ALL comes first
        {{"LANG=en_US.UTF-8"}, false},
        {{"LANG=jam_JM.UTF-8"}, false},
        // A Japanese locale of another character set, or of none named (ja_JP is EUC-JP): the
        // help would not show, so English.
        {{"LANG=ja_JP.eucJP"}, false},
        {{"LANG=ja"}, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.locale.empty() ? "no locale" : c.locale.back();
        Invocation how{{"--help"}, c.locale};
        how.environment.push_back("XDG_DATA_HOME=/data/home");
        const Outcome help = run_with(how);
        EXPECT_EQ(help.status, 0) << name;
        const std::string usage =
            c.japanese ? "使い方: nuerata [オプション]... [フォルダ]\n" : "Usage: nuerata [OPTION]";
        EXPECT_EQ(help.out.rfind(usage, 0), 0u) << name << "\n" << help.out;
        // Every key, by its name in the help's language; the game folder; lines that fit.
        for (const GameKey& key : game_keys()) {
            EXPECT_NE(help.out.find(std::string("\n  ") + (c.japanese ? key.name_ja : key.name_en)),
                      std::string::npos)
                << name << ": " << key.name_en;
        }
        EXPECT_NE(help.out.find("/data/home/nuerata"), std::string::npos) << help.out;
        std::size_t start = 0;
        for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            EXPECT_LE(display_width(help.out.substr(start, end - start)), 80)
                << name << ": " << help.out.substr(start, end - start);
        }
    }
    // Without XDG_DATA_HOME the game folder is under HOME.
    const Outcome help = run_with(Invocation{{"--help"}, {"XDG_DATA_HOME", "HOME=/home/player"}});
    EXPECT_NE(help.out.find("/home/player/.local/share/nuerata"), std::string::npos) << help.out;
}

TEST(CommandLine, UsageErrorsInJapanese) {
    const Outcome outcome = run_with(Invocation{{"--bogus"}, {"LANG=ja_JP.UTF-8"}});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(
        outcome.err,
        "nuerata: 知らないオプション '--bogus'\n詳しくは 'nuerata --help' を実行してください。\n");
}

TEST(CommandLine, AFolderThatIsNoneIsRefused) {
    const Outcome missing = run_nuerata({"/nonexistent/folder"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "nuerata: cannot play in '/nonexistent/folder': No such file or directory\n");
    const Outcome file = run_nuerata({NUERATA});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, "nuerata: cannot play in '" + NUERATA + "': Not a directory\n");
}

// Terminals that cannot show the game: a message of what is needed, status 1, nothing sent to
// the terminal and no game folder made.
TEST(CommandLine, TerminalsThatCannotShowTheGame) {
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> says;  // each where the one before ended
    };
    const std::vector<Case> cases = {
        {{"TERM=dumb"},
         {"nuerata: this terminal cannot move the cursor (TERM=dumb)\n"
          "nuerata: play in a terminal emulator such as xterm, GNOME Terminal, Konsole or "
          "kitty\n"}},
        {{"TERM"}, {"nuerata: this terminal cannot move the cursor (TERM is not set)\n"}},
        {{"TERM=", "LANG=ja_JP.UTF-8"},
         {"nuerata: この端末はカーソルを動かせません（TERM がありません）\n"}},
        {{"TERM=dumb", "LANG=ja_JP.UTF-8"},
         {"nuerata: この端末はカーソルを動かせません（TERM=dumb）\n"}},
        {{"TERM=linux", "LANG=ja_JP.UTF-8"},
         {"nuerata: the Linux console cannot show Japanese text (TERM=linux)\n"
          "nuerata: play in a terminal emulator with a Japanese font, such as xterm, GNOME "
          "Terminal, Konsole or kitty\n"}},
        {{"TERM=linux-16color"}, {"nuerata: the Linux console cannot show Japanese text"}},
        // The character set's name as the C library knows it, or as the locale's name has it.
        {{"TERM=xterm-256color", "LANG=en_US.ISO-8859-1"},
         {"nuerata: the locale's character set is ", "ISO", "8859",
          "1, not UTF-8 "
          "(LANG=en_US.ISO-8859-1)\n"
          "nuerata: the game needs a UTF-8 terminal: choose a UTF-8 locale such as C.UTF-8 or "
          "ja_JP.UTF-8, in a terminal that shows UTF-8\n"}},
        {{"TERM=xterm", "LC_ALL=ja_JP.eucJP", "LANG=ja_JP.UTF-8"},
         {"nuerata: the locale's character set is ", ", not UTF-8 (LC_ALL=ja_JP.eucJP)\n"}},
        {{"TERM=xterm", "LC_CTYPE=ja_JP"}, {", not UTF-8 (LC_CTYPE=ja_JP)\n"}},
    };
    char folder[] = "/tmp/nuerata-terminal-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path data = std::filesystem::path(folder) / "data";
    for (const Case& c : cases) {
        const PseudoTerminal terminal;
        ASSERT_GE(terminal.slave, 0);
        Invocation how{{folder}, c.environment, terminal.slave, terminal.slave};
        how.environment.push_back("XDG_DATA_HOME=" + data.string());
        const Outcome outcome = run_with(how);
        EXPECT_EQ(outcome.status, 1) << c.says[0];
        std::size_t at = 0;
        for (const std::string& part : c.says) {
            at = outcome.err.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << " in\n" << outcome.err;
            at += part.size();
        }
        EXPECT_FALSE(terminal.written_to()) << c.says[0];
    }
    EXPECT_FALSE(std::filesystem::exists(data));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nuerata
