#include "program/environment.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "text/ascii_case.hpp"

namespace nuerata {

namespace {

// An unset variable and an empty one both come back empty, so callers cannot tell them apart.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The first of the settings that is not empty, as the C library chooses a locale category.
const std::string& first_set(const std::string& a, const std::string& b, const std::string& c) {
    return !a.empty() ? a : !b.empty() ? b : c;
}

// The result refers to a string inside `environment`, so it is good only while that lives.
const std::string& text_locale(const Environment& environment) {
    return first_set(environment.lc_all, environment.lc_ctype, environment.lang);
}

bool is_plain_locale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX";
}

// "UTF-8", "utf8" and "UTF8" are one name.
bool names_utf8(std::string_view codeset) {
    std::string folded;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            folded += ascii_lower(c);
        }
    }
    return folded == "utf8";
}

// "ja_JP.eucJP@euro" gives "eucJP"; empty without a codeset.
std::string_view codeset_part(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = name.substr(dot + 1);
    return rest.substr(0, rest.find('@'));
}

#ifdef _WIN32
// Windows' console takes the program's text as UTF-16 (or UTF-8 set as its code page), so the
// character set is UTF-8 whatever the locale variables say.
std::optional<std::string> codeset_of_this_locale() {
    return "UTF-8";
}

// The language of Windows' own texts, as a locale's name says it ("ja", "en"): where no locale
// variable is set, as on most Windows systems, this tells the language of the messages.
std::string user_interface_language() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
}
#else
// What the C library says of the locale's character set, when the locale is installed.  The
// program's own locale stays "C".
std::optional<std::string> codeset_of_this_locale() {
    std::optional<std::string> codeset;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        codeset = nl_langinfo(CODESET);
    }
    std::setlocale(LC_CTYPE, "C");
    return codeset;
}
#endif

}  // namespace

Environment read_environment() {
    Environment environment;
    if (const char* term = std::getenv("TERM")) {
        environment.term = term;
    }
    environment.colorterm = variable("COLORTERM");
    environment.no_color = variable("NO_COLOR");
    environment.lc_all = variable("LC_ALL");
    environment.lc_ctype = variable("LC_CTYPE");
    environment.lc_messages = variable("LC_MESSAGES");
    environment.lang = variable("LANG");
#ifdef _WIN32
    if (environment.lang.empty()) {
        environment.lang = user_interface_language();
    }
#endif
    environment.known_codeset = codeset_of_this_locale();
    environment.xdg_data_home = variable("XDG_DATA_HOME");
    environment.home = variable("HOME");
    return environment;
}

Charset text_charset(const Environment& environment) {
    const std::string& name = text_locale(environment);
    // Comes before the C library's answer: for "C" that typically names an ASCII set, which would
    // count as `other` and stop the game.
    if (is_plain_locale(name)) {
        return Charset::unnamed;
    }
    if (environment.known_codeset) {
        return names_utf8(*environment.known_codeset) ? Charset::utf8 : Charset::other;
    }
    return names_utf8(codeset_part(name)) ? Charset::utf8 : Charset::other;
}

std::string text_charset_name(const Environment& environment) {
    if (environment.known_codeset) {
        return *environment.known_codeset;
    }
    const std::string& name = text_locale(environment);
    const std::string_view codeset = codeset_part(name);
    return codeset.empty() ? name : std::string(codeset);
}

std::string text_locale_setting(const Environment& environment) {
    if (!environment.lc_all.empty()) {
        return "LC_ALL=" + environment.lc_all;
    }
    if (!environment.lc_ctype.empty()) {
        return "LC_CTYPE=" + environment.lc_ctype;
    }
    return "LANG=" + environment.lang;
}

Language message_language(const Environment& environment) {
    const std::string_view name =
        first_set(environment.lc_all, environment.lc_messages, environment.lang);
    return text_charset(environment) != Charset::other ? language_of(name) : Language::english;
}

bool says_true_colour(const Environment& environment) {
    if (environment.colorterm == "truecolor" || environment.colorterm == "24bit") {
        return true;
    }
    constexpr std::string_view ALWAYS_TRUE_COLOUR[] = {"xterm-kitty", "foot",    "foot-extra",
                                                       "alacritty",   "wezterm", "xterm-ghostty"};
    const std::string_view term = environment.term ? std::string_view(*environment.term) : "";
    return std::find(std::begin(ALWAYS_TRUE_COLOUR), std::end(ALWAYS_TRUE_COLOUR), term) !=
               std::end(ALWAYS_TRUE_COLOUR) ||
           term.ends_with("-direct");
}

bool says_no_colour(const Environment& environment) {
    return !environment.no_color.empty();
}

TerminalProblem terminal_problem(const Environment& environment) {
    const std::string_view term = environment.term ? std::string_view(*environment.term) : "";
    if (term.empty() || term == "dumb") {
        return TerminalProblem::no_cursor_addressing;
    }
    if (term == "linux" || term.substr(0, 6) == "linux-") {
        return TerminalProblem::linux_console;
    }
    // An unnamed character set is let through, so the C locale alone does not stop the game.
    if (text_charset(environment) == Charset::other) {
        return TerminalProblem::not_utf8;
    }
    return TerminalProblem::none;
}

}  // namespace nuerata
