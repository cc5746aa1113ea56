// What the environment tells the program before a game: the terminal's type and colours, the
// locale's character set and language, and where the player's data lives.
#pragma once

#include <optional>
#include <string>

#include "words/catalogue.hpp"

namespace nuerata {

struct Environment {
    std::optional<std::string> term;  // TERM, when set
    std::string colorterm;
    std::string no_color;
    std::string lc_all;
    std::string lc_ctype;
    std::string lc_messages;
    std::string lang;
    // The character set the C library gives the locale of text (LC_ALL, LC_CTYPE or LANG),
    // when it knows that locale.
    std::optional<std::string> known_codeset;
    std::string xdg_data_home;
    std::string home;
};

// The environment of this process.
Environment read_environment();

enum class Charset {
    unnamed,  // no locale, or C / POSIX: the terminal's character set is not told
    utf8,
    other,
};

// The character set of the locale of text.  The C library's answer when it knows the locale,
// else the name's ".codeset" part; a name without one (ja_JP, en_US) is not UTF-8.
Charset text_charset(const Environment& environment);
// The name of that character set for messages ("ISO-8859-1"), or the locale's name.
std::string text_charset_name(const Environment& environment);
// "LC_ALL=ja_JP.eucJP": the variable that sets the locale of text, for messages.
std::string text_locale_setting(const Environment& environment);

// The language of the locale of messages (LC_ALL, LC_MESSAGES or LANG) when the catalogue has it
// and the terminal can be written UTF-8 to; English otherwise.
Language message_language(const Environment& environment);

// Whether the terminal says it has 24-bit colour: COLORTERM is "truecolor" or "24bit", or TERM
// names a terminal that always has it (kitty, foot, Alacritty, WezTerm, Ghostty) or a
// direct-colour entry ("xterm-direct").  TERM passes through ssh and sudo, where COLORTERM is
// left behind.
bool says_true_colour(const Environment& environment);
// Whether the player asked for no colour: NO_COLOR is set and not empty (no-color.org).
bool says_no_colour(const Environment& environment);

enum class TerminalProblem {
    none,
    no_cursor_addressing,  // TERM unset, empty or dumb
    linux_console,         // no Japanese characters
    not_utf8,              // the locale's character set is another
};

// Why the game cannot be shown here, if it cannot.
TerminalProblem terminal_problem(const Environment& environment);

}  // namespace nuerata
