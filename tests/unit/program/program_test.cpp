// The program around the game: what the environment says of the terminal and the locale, the
// filling of the help's lines, and the key list that agrees with the game's help line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/environment.hpp"
#include "program/keys.hpp"
#include "program/texts.hpp"
#include "screen/frames.hpp"
#include "support/game_fixture.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

Environment terminal(const char* term, const std::string& lang = "C.UTF-8") {
    Environment environment;
    if (term != nullptr) {
        environment.term = term;
    }
    environment.lang = lang;
    return environment;
}

TEST(Environment, TheLocalesCharacterSet) {
    struct Case {
        Environment environment;
        Charset charset;
    };
    Environment known_latin = terminal("xterm", "en_US");
    known_latin.known_codeset = "ISO-8859-1";
    Environment known_utf8 = terminal("xterm", "en_US");
    known_utf8.known_codeset = "UTF-8";
    Environment all_first = terminal("xterm", "ja_JP.UTF-8");
    all_first.lc_all = "ja_JP.eucJP";
    Environment ctype_first = terminal("xterm", "ja_JP.eucJP");
    ctype_first.lc_ctype = "C.utf8";
    const std::vector<Case> cases = {
        {terminal("xterm", ""), Charset::unnamed},
        {terminal("xterm", "C"), Charset::unnamed},
        {terminal("xterm", "POSIX"), Charset::unnamed},
        {terminal("xterm", "C.UTF-8"), Charset::utf8},
        {terminal("xterm", "ja_JP.utf8"), Charset::utf8},
        {terminal("xterm", "de_DE.UTF_8@euro"), Charset::utf8},
        {terminal("xterm", "en_US.ISO-8859-1"), Charset::other},
        {terminal("xterm", "ja_JP"), Charset::other},
        {known_latin, Charset::other},
        {known_utf8, Charset::utf8},
        {all_first, Charset::other},
        {ctype_first, Charset::utf8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_charset(c.environment), c.charset)
            << c.environment.lc_all << " " << c.environment.lc_ctype << " " << c.environment.lang;
    }
    EXPECT_EQ(text_charset_name(terminal("xterm", "en_US.ISO-8859-1")), "ISO-8859-1");
    EXPECT_EQ(text_charset_name(terminal("xterm", "ja_JP")), "ja_JP");
    EXPECT_EQ(text_charset_name(known_latin), "ISO-8859-1");
}

TEST(Environment, ColoursTheTerminalIsToldOf) {
    const struct {
        const char* term;
        const char* colorterm;
        const char* no_color;
        bool true_colour;
        bool no_colour;
    } cases[] = {
        {"xterm-256color", "", "", false, false},
        {"xterm-256color", "truecolor", "", true, false},
        {"xterm-256color", "24bit", "", true, false},
        {"xterm-256color", "yes", "", false, false},
        // Terminals that always have 24-bit colour, as ssh and sudo pass them on.
        {"xterm-kitty", "", "", true, false},
        {"foot", "", "", true, false},
        {"xterm-direct", "", "", true, false},
        {"xterm-kittyish", "", "", false, false},
        {"xterm-256color", "", "1", false, true},
        {"xterm-256color", "truecolor", "0", true, true},  // any value but the empty one
    };
    for (const auto& c : cases) {
        Environment environment = terminal(c.term);
        environment.colorterm = c.colorterm;
        environment.no_color = c.no_color;
        EXPECT_EQ(says_true_colour(environment), c.true_colour) << c.term << " " << c.colorterm;
        EXPECT_EQ(says_no_colour(environment), c.no_colour) << c.no_color;
    }
}

TEST(Environment, WhatKeepsTheGameFromTheTerminal) {
    struct Case {
        Environment environment;
        TerminalProblem problem;
    };
    const std::vector<Case> cases = {
        {terminal(nullptr), TerminalProblem::no_cursor_addressing},
        {terminal(""), TerminalProblem::no_cursor_addressing},
        {terminal("dumb"), TerminalProblem::no_cursor_addressing},
        {terminal("linux"), TerminalProblem::linux_console},
        {terminal("linux-16color"), TerminalProblem::linux_console},
        {terminal("linuxish"), TerminalProblem::none},
        {terminal("xterm-256color"), TerminalProblem::none},
        {terminal("tmux-256color", ""), TerminalProblem::none},
        {terminal("xterm", "en_GB.ISO-8859-15"), TerminalProblem::not_utf8},
        // A terminal that cannot move the cursor is told first.
        {terminal("dumb", "en_GB.ISO-8859-15"), TerminalProblem::no_cursor_addressing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_problem(c.environment), c.problem)
            << c.environment.term.value_or("(unset)") << " " << c.environment.lang;
    }
}

TEST(Texts, FillBreaksAtBlanksAndBetweenJapaneseCharacters) {
    struct Case {
        std::string text;
        int indent;
        int width;
        std::string filled;
    };
    const std::vector<Case> cases = {
        {"one two three", 0, 9, "one two\nthree\n"},
        {"one two three", 2, 8, "  one\n  two\n  three\n"},
        // Two blanks after a full stop stay, within a line; a line break takes them all.
        {"Done.  Next.  Last", 0, 13, "Done.  Next.\nLast\n"},
        // A word longer than the line is not cut.
        {"a /a/very/long/path b", 0, 8, "a\n/a/very/long/path\nb\n"},
        {"あいうえお", 0, 6, "あいう\nえお\n"},
        // ASCII next to Japanese without a blank holds together, and with it the character
        // before it when the line is full.
        {"あいrata.txtう", 0, 6, "あ\nいrata.txtう\n"},
        // A closing mark never begins a line: it takes the character before it along.
        {"あいう、え", 0, 6, "あい\nう、え\n"},
        // An opening mark never ends a line.
        {"あい（う）", 0, 6, "あい\n（う）\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill(c.text, c.indent, c.width), c.filled) << c.text;
    }
    EXPECT_EQ(display_width("ab日本…"), 7);
}

TEST(Texts, ClosingLine) {
    struct Case {
        Language language;
        GameEnd end;
        int saved;
        const char* line;
    };
    const Case cases[] = {
        {Language::english, GameEnd::quit, 0, ""},
        {Language::english, GameEnd::quit, 1, "1 work saved in /p/rata.txt\n"},
        {Language::english, GameEnd::quit, 3, "3 works saved in /p/rata.txt\n"},
        {Language::japanese, GameEnd::quit, 2, "作品を 2 つ /p/rata.txt に保存しました\n"},
        {Language::english, GameEnd::deck_ran_out, 0, "The deck has run out.\n"},
        {Language::english, GameEnd::deck_ran_out, 2,
         "The deck has run out. 2 works saved in /p/rata.txt\n"},
        {Language::japanese, GameEnd::deck_ran_out, 0, "山札がなくなりました。\n"},
        {Language::japanese, GameEnd::deck_ran_out, 1,
         "山札がなくなりました。作品を 1 つ /p/rata.txt に保存しました\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closing_line(c.language, c.end, c.saved, "/p/rata.txt"), c.line);
    }
}

// Every key the game's help line names ("RET:決定", "SHIFT+RET:…") is in the key list, by the
// same name, so the help, the manual pages and the README explain what the screen shows.
class HelpLine : public testing_support::GameFixture {};

TEST_F(HelpLine, NamesOnlyKeysOfTheKeyList) {
    std::vector<std::string> names;
    for (const GameKey& key : game_keys()) {
        names.push_back(std::string(" ") + key.name(Language::english) + " ");
    }
    for (const int16_t symbols : {int16_t{0}, int16_t{1}}) {
        GameSettings.symbols_enabled = symbols;
        draw_help_line();
        const std::string line = m.row(25);
        int keys_named = 0;
        for (std::size_t colon = line.find(':'); colon != std::string::npos;
             colon = line.find(':', colon + 1)) {
            const std::size_t start = line.rfind(' ', colon) + 1;
            const std::string key = line.substr(start, colon - start);
            bool listed = false;
            for (const std::string& name : names) {
                listed = listed || name.find(" " + key + " ") != std::string::npos ||
                         name.find("(" + key + ")") != std::string::npos;
            }
            EXPECT_TRUE(listed) << key << " of the help line: " << line;
            ++keys_named;
        }
        EXPECT_EQ(keys_named, symbols == 1 ? 5 : 4) << line;
    }
}

}  // namespace
}  // namespace nuerata
