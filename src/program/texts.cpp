/*
 * Builds the messages printed around a game as plain strings; nothing here prints, and no state is
 * kept between calls. The message functions fetch phrases from the catalogue with words(), passing
 * paths and settings through shown_path first, and the help also wraps its long paragraphs with
 * fill. Wrapping runs in stages: pieces_of cuts UTF-8 text into unbreakable pieces with their
 * column widths, may_break_before decides where two pieces may part, and fill packs them into
 * lines. The key list combines fill with display_width to line up two columns.
 */
#include "program/texts.hpp"

#include <algorithm>
#include <vector>

#include "program/keys.hpp"
#include "text/shown_path.hpp"
#include "text/utf8.hpp"
#include "version.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

namespace {

constexpr int LINE_WIDTH = 79;
// The key list: names from column 3, what they do from column 27.
constexpr int KEY_INDENT = 2;
constexpr int KEY_TEXT_COLUMN = 26;

// One character of UTF-8 text: its bytes and its code point.
struct Character {
    std::string_view bytes;
    char32_t code = 0;
};

// `at` must be less than text.size(). The stray-byte case still returns one byte, so loops that
// step by bytes.size() always move on.
Character character_at(std::string_view text, std::size_t at) {
    const Utf8Char c = decode_utf8(text.substr(at));
    if (c.length == 0) {
        // A byte that starts no character (a path may hold any) stands for itself.
        return {text.substr(at, 1), static_cast<unsigned char>(text[at])};
    }
    return {text.substr(at, c.length), c.code_point};
}

// Works from code point ranges alone: 0xFF61 to 0xFF9F are the half-width katakana, one column
// each, while other characters from 0x2E80 up count two. Combining and control characters get no
// special case, so each still counts one or two columns. A stray byte has a code below 0x100 and
// counts one.
int width_of(char32_t code) {
    const bool narrow =
        code < 0x1100 || (code >= 0x2000 && code < 0x2E80) || (code >= 0xFF61 && code <= 0xFF9F);
    return narrow ? 1 : 2;
}

// Steps through `marks` by whole characters, so a stray byte in the text cannot match a byte
// inside one of the marks.
bool one_of(std::string_view marks, std::string_view character) {
    for (std::size_t at = 0; at < marks.size();) {
        const Character mark = character_at(marks, at);
        if (mark.bytes == character) {
            return true;
        }
        at += mark.bytes.size();
    }
    return false;
}

// Marks a line may not begin with, and marks a line may not end with.
bool closes(std::string_view character) {
    return one_of("、。，．）」』】！？…ーっゃゅょッャュョぁぃぅぇぉァィゥェォ：；・", character);
}
bool opens(std::string_view character) {
    return one_of("（「『【", character);
}

// A piece of text no line breaks inside: a word of ASCII, or one other character.
struct Piece {
    std::string text;
    int width = 0;
    bool ascii = true;
    int blanks_before = 0;  // kept within a line: two after a full stop, as typed
};

std::vector<Piece> pieces_of(std::string_view text) {
    std::vector<Piece> pieces;
    int blanks = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = character_at(text, at);
        at += c.bytes.size();
        // A newline counts as a blank, so line breaks in the source text do not survive the
        // filling. Blanks at the end of the text are dropped, since no piece follows to carry
        // them.
        if (c.code == ' ' || c.code == '\n') {
            ++blanks;
            continue;
        }
        const bool ascii = c.code < 0x80;
        // Only an ASCII character directly after another ASCII character joins the piece before
        // it. "a b日本" gives four pieces: "a", "b" with one blank before it, "日" and "本".
        if (!ascii || pieces.empty() || !pieces.back().ascii || blanks > 0) {
            pieces.push_back({"", 0, ascii, std::min(blanks, 2)});
        }
        pieces.back().text += c.bytes;
        pieces.back().width += width_of(c.code);
        blanks = 0;
    }
    return pieces;
}

// A blank permits a break whatever stands on either side. Without one, both pieces must be
// non-ASCII, so a word stays on the line with Japanese text that touches it, as in "rata.txtに".
bool may_break_before(const Piece& previous, const Piece& piece) {
    if (piece.blanks_before > 0) {
        return true;
    }
    return !previous.ascii && !piece.ascii && !closes(piece.text) && !opens(previous.text);
}

std::string without_marks(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '`') {
            out += c;
        }
    }
    return out;
}

// Each key's name, then what it does from KEY_TEXT_COLUMN on: on the same line when the name
// leaves room, else on the next.
std::string keys_text(Language language) {
    std::string out = words(language, "help.keys");
    for (const GameKey& key : game_keys()) {
        const std::string name = std::string(KEY_INDENT, ' ') + key.name(language);
        // The marks come out before filling, so they take up no columns when the lines are
        // measured.
        const std::string text =
            fill(without_marks(key.text(language)), KEY_TEXT_COLUMN, LINE_WIDTH);
        // Measured in columns, not bytes: a Japanese character takes three bytes in UTF-8 but two
        // columns here.
        const int used = display_width(name);
        // At least two blanks must part the name from its text. With the indent counted, a name of
        // 24 columns still shares the line, and one of 25 puts the text on the next. The substr
        // drops the blanks fill put before the first line, as the name and its padding take their
        // place.
        if (used + 2 <= KEY_TEXT_COLUMN) {
            out += name + std::string(KEY_TEXT_COLUMN - used, ' ') + text.substr(KEY_TEXT_COLUMN);
        } else {
            out += name + "\n" + text;
        }
    }
    return out;
}

}  // namespace

int display_width(std::string_view text) {
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = character_at(text, at);
        columns += width_of(c.code);
        at += c.bytes.size();
    }
    return columns;
}

// Fills greedily, with `width` counting the indent. `line` points into `pieces`, which must
// therefore not change while lines are built. Empty text still gives one line, of the indent and a
// newline.
std::string fill(std::string_view text, int indent, int width) {
    const std::vector<Piece> pieces = pieces_of(text);
    std::string out;
    std::vector<const Piece*> line;
    int line_width = indent;
    const auto add = [&](const Piece& piece) {
        // Blanks before the first piece of a line are neither counted nor written; end_line
        // applies the same rule, and the two must agree.
        const int gap = line.empty() ? 0 : piece.blanks_before;
        line.push_back(&piece);
        line_width += gap + piece.width;
    };
    const auto end_line = [&] {
        out += std::string(static_cast<std::size_t>(indent), ' ');
        for (std::size_t i = 0; i < line.size(); ++i) {
            out += std::string(i == 0 ? 0 : line[i]->blanks_before, ' ') + line[i]->text;
        }
        out += '\n';
        line.clear();
        line_width = indent;
    };
    for (const Piece& piece : pieces) {
        // A piece that ends exactly at `width` still fits. On an empty line nothing is too wide,
        // so a word longer than the line is placed whole and hangs over.
        const bool too_wide =
            !line.empty() && line_width + piece.blanks_before + piece.width > width;
        if (too_wide && may_break_before(*line.back(), piece)) {
            // With width 10 and no indent, "あいうえお。" fills ten columns before "。", which may not
            // begin a line. The break falls before "お" instead, giving "あいうえ" and "お。". When that
            // break is not allowed either, the piece stays and hangs past the width.
            end_line();
        } else if (too_wide && line.size() > 1 &&
                   may_break_before(*line[line.size() - 2], *line.back())) {
            // A mark that may not begin a line takes the character before it along.
            const Piece* carried = line.back();
            // line_width is not reduced here because end_line resets it. The size check above
            // leaves at least one piece to write.
            line.pop_back();
            end_line();
            add(*carried);
        }
        add(piece);
    }
    end_line();
    return out;
}

// What the program does: on Windows it plays in its window alone.
#ifdef _WIN32
constexpr const char* HELP_ABOUT = "help.about_windows";
#else
constexpr const char* HELP_ABOUT = "help.about";
#endif

std::string help_text(Language language, const HelpFolders& folders) {
    // fill and keys_text end in a newline, so each "\n" after them makes an empty line between
    // sections. The usage and options phrases are not filled and keep the catalogue's own layout.
    return words(language, "help.usage") +
           fill(words(language, HELP_ABOUT, shown_path(folders.game_folder)), 0, LINE_WIDTH) +
           "\n" + keys_text(language) + "\n" + words(language, "help.options") + "\n" +
           fill(words(language, "help.subcommands"), 0, LINE_WIDTH) + "\n" +
           fill(words(language, "help.sample_decks", shown_path(folders.sample_decks)), 0,
                LINE_WIDTH);
}

std::string version_text() {
    // NUERATA_VERSION is joined by literal concatenation, so it must expand to a string literal.
    return "nuerata " NUERATA_VERSION
           "\n"
           "Copyright (C) 2026 The nuerata authors\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string closing_line(Language language, GameEnd end, int works_saved,
                         const std::string& saved_works_path) {
    const std::string deck_ran_out =
        end == GameEnd::deck_ran_out ? words(language, "closing.deck_ran_out") : "";
    std::string saved;
    if (works_saved > 0) {
        const std::string count = std::to_string(works_saved);
        const std::string file = shown_path(saved_works_path);
        saved = works_saved == 1 ? words(language, "closing.one_work_saved", count, file)
                                 : words(language, "closing.works_saved", count, file);
    }
    // With at most one part present, joining the two strings gives that part or nothing; only when
    // both are present does the catalogue supply a phrase to combine them.
    const std::string line =
        deck_ran_out.empty() || saved.empty()
            ? deck_ran_out + saved
            : words(language, "closing.deck_ran_out_and_saved", deck_ran_out, saved);
    // Empty stays empty, without a newline, so that a caller can tell there is nothing to say.
    return line.empty() ? line : line + "\n";
}

std::string quoted_argument(std::string_view argument) {
    return "'" + shown_path(std::string(argument)) + "'";
}

std::string usage_problem_text(Language language, UsageProblem problem, std::string_view argument) {
    const std::string shown = quoted_argument(argument);
    switch (problem) {
        case UsageProblem::unrecognized_option:
            return words(language, "usage.unrecognized_option", shown);
        case UsageProblem::ambiguous_option:
            return words(language, "usage.ambiguous_option", shown);
        case UsageProblem::argument_not_allowed:
            return words(language, "usage.argument_not_allowed", shown);
        case UsageProblem::extra_operand:
            return words(language, "usage.extra_operand", shown);
        case UsageProblem::missing_argument:
            return words(language, "usage.missing_argument", shown);
        case UsageProblem::invalid_seed:
            return words(language, "usage.invalid_seed", shown);
        case UsageProblem::invalid_palette:
            return words(language, "usage.invalid_palette", shown);
    }
    // Reached only by a value outside the enumeration, since the switch returns for each
    // enumerator.
    return "";
}

// The first two problems show the argument as typed. The last two show the option's name, so
// "--help=x" is reported as '--help'.
std::string option_problem_text(Language language, const ParsedOptions& parsed) {
    switch (parsed.problem) {
        case OptionProblem::none:
            return "";
        case OptionProblem::unrecognized:
            return usage_problem_text(language, UsageProblem::unrecognized_option, parsed.argument);
        case OptionProblem::ambiguous:
            return usage_problem_text(language, UsageProblem::ambiguous_option, parsed.argument);
        case OptionProblem::missing_value:
            return usage_problem_text(language, UsageProblem::missing_argument, parsed.option);
        case OptionProblem::value_not_taken:
            return usage_problem_text(language, UsageProblem::argument_not_allowed, parsed.option);
    }
    return "";
}

// `problem` goes in as it stands, already worded and quoted. No newline is added after the
// catalogue's phrases, so their line ends must come from the catalogue.
std::string usage_error_text(Language language, std::string_view command, std::string_view problem,
                             std::string_view suggestion) {
    std::string text = std::string(command) + ": " + std::string(problem) + "\n";
    if (!suggestion.empty()) {
        text += words(language, "usage.did_you_mean", suggestion);
    }
    return text + words(language, "usage.try_help", command);
}

std::string terminal_problem_text(Language language, TerminalProblem problem,
                                  const Environment& environment) {
    switch (problem) {
        case TerminalProblem::none:
            return "";
        case TerminalProblem::no_cursor_addressing:
            // An unset and an empty TERM get the same phrase; another value, such as dumb, is
            // shown as "TERM=dumb".
            return words(language, "terminal.no_cursor_addressing",
                         environment.term && !environment.term->empty()
                             ? "TERM=" + shown_path(*environment.term)
                             : words(language, "terminal.term_not_set"));
        case TerminalProblem::linux_console:
            // In English: the console has no Japanese characters to show a message with.
            return words(Language::english, "terminal.linux_console",
                         shown_path(environment.term.value_or("")));
        case TerminalProblem::not_utf8:
            // In English: a terminal of another character set shows only ASCII alike.
            return words(Language::english, "terminal.not_utf8",
                         shown_path(text_charset_name(environment)),
                         shown_path(text_locale_setting(environment)));
    }
    return "";
}

// `reason` is used only when `no_display` is false.
std::string no_window_text(Language language, bool no_display, const std::string& reason) {
    return words(language, "window.cannot_open",
                 no_display ? words(language, "window.no_display") : shown_path(reason));
}

std::string bad_folder_text(Language language, const std::string& folder,
                            const std::string& reason) {
    return words(language, "folder.cannot_play", quoted_argument(folder), shown_path(reason));
}

// The folder the player gave is quoted like a command-line argument; the game folder and the
// reason are shown without quotes.
std::string no_game_folder_text(Language language, const std::string& folder,
                                const std::string& game_folder, const std::string& reason) {
    return words(language, "folder.no_game_folder", quoted_argument(folder),
                 shown_path(game_folder), shown_path(reason));
}

std::string no_decks_text(Language language, const std::string& folder,
                          const std::string& game_folder, const std::string& sample_decks) {
    return words(language, "folder.no_decks", quoted_argument(folder), shown_path(game_folder),
                 shown_path(sample_decks));
}

}  // namespace nuerata
