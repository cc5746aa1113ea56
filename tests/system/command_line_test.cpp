// The nuerata binary's command line: --help (in English, or Japanese in a Japanese locale) and
// --version in the GNU manner, one folder to play in, anything else refused, and no game
// (nothing drawn) unless standard input and output are a terminal that can show it, or a
// display is there for a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program/keys.hpp"
#include "program/texts.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/pseudo_terminal.hpp"
#include "version.hpp"

namespace nuerata {
namespace {

using testing_support::CommandResult;

// The locale variables, which every test sets itself, and the display's, which would open a
// window where the tests run on a desktop.
const std::vector<std::string> NO_LOCALE = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
const std::vector<std::string> NO_DISPLAY = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                             "SDL_VIDEODRIVER"};

struct Invocation {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // changes, as RunOptions has them
    int input = -1;                        // standard input; /dev/null when negative
    int output = -1;                       // standard output; captured when negative
};

// Runs nuerata as `how` says, without the locale and the display of the tests' own environment.
CommandResult run_with(const Invocation& how) {
    std::vector<std::string> command = {testing_support::nuerata_program()};
    command.insert(command.end(), how.arguments.begin(), how.arguments.end());
    std::vector<std::string> environment = NO_LOCALE;
    environment.insert(environment.end(), NO_DISPLAY.begin(), NO_DISPLAY.end());
    environment.insert(environment.end(), how.environment.begin(), how.environment.end());
    return testing_support::run(command, {how.input, how.output, environment});
}

CommandResult run_nuerata(const std::vector<std::string>& arguments, int input = -1) {
    return run_with(Invocation{arguments, {}, input});
}

TEST(CommandLine, VersionAndHelp) {
    const CommandResult version = run_nuerata({"--version"});
    EXPECT_EQ(version.status, 0);
    // The program's version, not the title row's "ver 1.00".
    EXPECT_EQ(version.output, "nuerata " NUERATA_VERSION
                              "\n"
                              "Copyright (C) 2026 The nuerata authors\n"
                              "License MIT: <https://opensource.org/licenses/MIT>\n"
                              "This is free software: you are free to change and redistribute "
                              "it.\n"
                              "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(version.errors, "");

    const CommandResult help = run_nuerata({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: nuerata [OPTION]... [FOLDER]\n", 0), 0u) << help.output;
    EXPECT_NE(
        help.output.find("\n  Tab or Shift+Tab        SHIFT+RETURN, for terminals that do not"),
        std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("--version  output version information and exit"),
              std::string::npos);
    EXPECT_NE(help.output.find("--window   play in a window"), std::string::npos);
    EXPECT_EQ(help.errors, "");

    // Shortened, and acting where they stand, as getopt has it.
    EXPECT_EQ(run_nuerata({"--vers"}).output, version.output);
    EXPECT_EQ(run_nuerata({"--h"}).output, help.output);
    EXPECT_EQ(run_nuerata({"cards.dat", "--version"}).output, version.output);
    EXPECT_EQ(run_nuerata({"--version", "--bogus"}).status, 0);
    EXPECT_EQ(run_nuerata({"-V"}).output, version.output);
    EXPECT_EQ(run_nuerata({"-h"}).output, help.output);
    EXPECT_EQ(run_nuerata({"--mute", "-h"}).output, help.output);
}

// What the program prints and cannot write (a full disk here) is told as coreutils tell it, with
// exit status 1, for the game's answers and each subcommand's.
TEST(CommandLine, AWriteErrorOnTheStandardOutputIsTold) {
    const testing_support::TemporaryFolder folder("nuerata-write-error");
    const std::string works = (folder.path() / "rata.txt").string();
    testing_support::write_file(works, "\r\n2026-12-20  9:05:01\r\n  genre\r\nwork\r\n");
    const std::string deck = (folder.path() / "deck.dat").string();
    testing_support::write_file(deck, "card\r\n");  // no genre: a finding
    struct Case {
        std::vector<std::string> arguments;
        std::string command;
    };
    const std::vector<Case> cases = {
        {{"--help"}, "nuerata"},
        {{"--version"}, "nuerata"},
        {{"works", works}, "nuerata works"},
        {{"works", "--text", works}, "nuerata works"},
        {{"works", "--help"}, "nuerata works"},
        {{"check", deck}, "nuerata check"},
        {{"import", "--help"}, "nuerata import"},
    };
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const CommandResult result = run_with(Invocation{c.arguments, {}, -1, full});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, c.command + ": write error: No space left on device\n");
    }
    const CommandResult japanese = run_with(Invocation{{"--help"}, {"LANG=ja_JP.UTF-8"}, -1, full});
    EXPECT_EQ(japanese.status, 1);
    EXPECT_EQ(japanese.errors.rfind("nuerata: 書き込みエラー: ", 0), 0u) << japanese.errors;
    ::close(full);
}

TEST(CommandLine, AnythingElseIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "nuerata: unrecognized option '--bogus'\n"},
        {{"-q"}, "nuerata: unrecognized option '-q'\n"},
        {{"--mute=yes"}, "nuerata: option doesn't allow an argument '--mute'\n"},
        {{"--seed"}, "nuerata: option requires an argument '--seed'\n"},
        {{"--see=70000"}, "nuerata: invalid seed (0-65535) '70000'\n"},
        // A mistyped subcommand is taken for the folder, and its file for an extra operand.
        {{"chek", "x.dat"}, "nuerata: extra operand 'x.dat'\nDid you mean 'nuerata check'?\n"},
        {{"wroks", "rata.txt"},
         "nuerata: extra operand 'rata.txt'\nDid you mean 'nuerata works'?\n"},
        {{"decks", "more"}, "nuerata: extra operand 'more'\n"},
        {{"decks", "cards.dat"}, "nuerata: extra operand 'cards.dat'\n"},
        {{"x", "--bogus"}, "nuerata: unrecognized option '--bogus'\n"},
        {{"--", "x", "--help"}, "nuerata: extra operand '--help'\n"},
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
    EXPECT_EQ(run_with(Invocation{{}, {"LANG=ja_JP.UTF-8"}}).errors,
              "nuerata: 標準入力と標準出力は端末でなければなりません\n");

    // Standard input a terminal, standard output not: the terminal is left alone.
    const testing_support::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    termios before{};
    ASSERT_EQ(::tcgetattr(terminal.slave(), &before), 0);
    const CommandResult half = run_nuerata({}, terminal.slave());
    EXPECT_EQ(half.status, 1);
    EXPECT_EQ(half.output, "");
    EXPECT_NE(half.errors.find("must be a terminal"), std::string::npos);
    termios after{};
    ASSERT_EQ(::tcgetattr(terminal.slave(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_FALSE(terminal.written_to()) << "something was sent to the terminal";
}

TEST(CommandLine, NoWindowWithoutADisplay) {
    const CommandResult refused = run_nuerata({"--window"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors,
              "nuerata: cannot open a window: there is no display (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set)\n");
    EXPECT_EQ(run_with({{"--window"}, {"LANG=ja_JP.UTF-8"}}).errors,
              "nuerata: ウィンドウを開けません: ディスプレイがありません（DISPLAY も "
              "WAYLAND_DISPLAY もありません）\n");

    // A display the environment names that is not there.
    const CommandResult unreachable = run_with({{"--window"}, {"DISPLAY=:99999"}});
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_EQ(unreachable.errors.rfind("nuerata: cannot open a window: ", 0), 0u)
        << unreachable.errors;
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
        const CommandResult help = run_with(how);
        EXPECT_EQ(help.status, 0) << name;
        const std::string usage =
            c.japanese ? "使い方: nuerata [オプション]... [フォルダ]\n" : "Usage: nuerata [OPTION]";
        EXPECT_EQ(help.output.rfind(usage, 0), 0u) << name << "\n" << help.output;
        // Every key, by its name in the help's language; the game folder; lines that fit.
        for (const GameKey& key : game_keys()) {
            EXPECT_NE(
                help.output.find(std::string("\n  ") +
                                 key.name(c.japanese ? Language::japanese : Language::english)),
                std::string::npos)
                << name << ": " << key.name(Language::english);
        }
        EXPECT_NE(help.output.find("/data/home/nuerata"), std::string::npos) << help.output;
        // The subcommands' usage lines, after the game's, and the seed among the options.
        for (const char* usage_line : {" nuerata check ", " nuerata import ", " nuerata works ["}) {
            EXPECT_NE(help.output.find(usage_line), std::string::npos)
                << name << ": " << usage_line;
        }
        // Sharing a work, in the usage and in what the subcommands do.
        EXPECT_NE(help.output.find(" nuerata works [--image=OUT.png] [--text] [--index=N] "),
                  std::string::npos)
            << name;
        for (const char* option : {"--image", "--text", "--index"}) {
            EXPECT_NE(help.output.find(option, help.output.find(c.japanese ? "サブコマンド"
                                                                           : "The subcommands")),
                      std::string::npos)
                << name << ": " << option;
        }
        EXPECT_NE(help.output.find("\n      --seed=N   "), std::string::npos) << name;
        std::size_t start = 0;
        for (std::size_t end; (end = help.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            EXPECT_LE(display_width(help.output.substr(start, end - start)), 80)
                << name << ": " << help.output.substr(start, end - start);
        }
    }
    // Without XDG_DATA_HOME the game folder is under HOME.
    const CommandResult help =
        run_with(Invocation{{"--help"}, {"XDG_DATA_HOME", "HOME=/home/player"}});
    EXPECT_NE(help.output.find("/home/player/.local/share/nuerata"), std::string::npos)
        << help.output;
}

TEST(CommandLine, UsageErrorsInJapanese) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "nuerata: 知らないオプション '--bogus'\n"},
        {{"a", "b"}, "nuerata: 余分な引数 'b'\n"},
        {{"--seed"}, "nuerata: 値のないオプション '--seed'\n"},
        {{"--seed=65536"}, "nuerata: 正しくないシード（0-65535） '65536'\n"},
    };
    for (const Case& c : cases) {
        const CommandResult outcome = run_with(Invocation{c.arguments, {"LANG=ja_JP.UTF-8"}});
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.errors, c.message + "詳しくは 'nuerata --help' を実行してください。\n");
    }
}

TEST(CommandLine, AFolderThatIsNoneIsRefused) {
    const CommandResult missing = run_nuerata({"/nonexistent/folder"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors,
              "nuerata: cannot play in '/nonexistent/folder': No such file or directory\n");
    // The seed's value is no folder; the folder may follow it.
    EXPECT_EQ(run_nuerata({"--seed", "7", "/nonexistent/folder"}).errors, missing.errors);
    const CommandResult file = run_nuerata({testing_support::nuerata_program()});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.errors, "nuerata: cannot play in '" + testing_support::nuerata_program() +
                               "': Not a directory\n");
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
    const testing_support::TemporaryFolder folder("nuerata-terminal");
    const std::filesystem::path data = folder.path() / "data";
    for (const Case& c : cases) {
        const testing_support::PseudoTerminal terminal;
        ASSERT_TRUE(terminal.opened());
        Invocation how{{folder.path().string()}, c.environment, terminal.slave(), terminal.slave()};
        how.environment.push_back("XDG_DATA_HOME=" + data.string());
        const CommandResult outcome = run_with(how);
        EXPECT_EQ(outcome.status, 1) << c.says[0];
        std::size_t at = 0;
        for (const std::string& part : c.says) {
            at = outcome.errors.find(part, at);
            ASSERT_NE(at, std::string::npos) << part << " in\n" << outcome.errors;
            at += part.size();
        }
        EXPECT_FALSE(terminal.written_to()) << c.says[0];
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace nuerata
