/*
 * Builds the program's help, version, error and closing messages as finished strings; nothing here
 * prints. Running text goes through `fill`, which cuts it into pieces that cannot be split and
 * packs them into lines by display width, keeping the Japanese rules on which marks may begin or
 * end a line. Usage lines and option tables are laid out by hand and bypass it. Paths and reasons
 * pass through shown_path before they join a message. The functions keep no state, so calls may
 * come in any order.
 */
#include "program/texts.hpp"

#include <algorithm>
#include <vector>

#include "program/keys.hpp"
#include "text/shown_path.hpp"
#include "text/utf8.hpp"
#include "version.hpp"

namespace nuerata {

namespace {

// Counted in display columns with the indent included, so a full line leaves the last column of an
// 80-column terminal empty.
constexpr int LINE_WIDTH = 79;
// The key list: names from column 3, what they do from column 27.
constexpr int KEY_INDENT = 2;
// Counted from 0, so it is also the number of blanks before the text. keys_text uses it both as
// the indent for `fill` and as the offset that cuts that indent off again.
constexpr int KEY_TEXT_COLUMN = 26;

// One character of UTF-8 text: its bytes and its code point.
struct Character {
    // A view into the text it was read from, good only while that text lives.
    std::string_view bytes;
    char32_t code = 0;
};

// `at` must be inside the text. The result holds at least one byte even for malformed input, which
// is what lets the loops that step by bytes.size() come to an end.
Character character_at(std::string_view text, std::size_t at) {
    const Utf8Char c = decode_utf8(text.substr(at));
    if (c.length == 0) {
        // A byte that starts no character (a path may hold any) stands for itself.
        return {text.substr(at, 1), static_cast<unsigned char>(text[at])};
    }
    return {text.substr(at, c.length), c.code_point};
}

// Columns a character takes: two for kana, kanji and full-width forms, one for the ranges below,
// which include half-width katakana (0xFF61 to 0xFF9F). No character counts as zero, so a
// combining mark adds its column too, and "…" (0x2026) counts one.
int width_of(char32_t code) {
    const bool narrow =
        code < 0x1100 || (code >= 0x2000 && code < 0x2E80) || (code >= 0xFF61 && code <= 0xFF9F);
    return narrow ? 1 : 2;
}

// Compares whole characters. A plain search for the bytes could find a stray byte inside one of
// the marks.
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
    // Small kana and the long vowel mark are here too, as they belong to the character before
    // them.
    return one_of("、。，．）」』】！？…ーっゃゅょッャュョぁぃぅぇぉァィゥェォ：；・", character);
}
bool opens(std::string_view character) {
    return one_of("（「『【", character);
}

// A piece of text no line breaks inside: a word of ASCII, or one other character.
struct Piece {
    // The piece owns its bytes, so it does not depend on the text it was cut from.
    std::string text;
    int width = 0;
    bool ascii = true;
    int blanks_before = 0;  // kept within a line: two after a full stop, as typed
};

// "a.  b山" gives "a.", then "b" with two blanks before it, then "山" with none. Blanks at the end
// belong to no piece and vanish.
std::vector<Piece> pieces_of(std::string_view text) {
    std::vector<Piece> pieces;
    int blanks = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = character_at(text, at);
        at += c.bytes.size();
        // A newline counts as a blank, so `fill` joins lines and makes its own breaks. The
        // full-width space is not a blank here but a character like the others.
        if (c.code == ' ' || c.code == '\n') {
            ++blanks;
            continue;
        }
        const bool ascii = c.code < 0x80;
        // An ASCII character joins the piece before it only when that piece is ASCII too and no
        // blank came between. The empty test must stand before back().
        if (!ascii || pieces.empty() || !pieces.back().ascii || blanks > 0) {
            // Longer runs of blanks shrink to two, so text lined up with blanks cannot go through
            // here.
            pieces.push_back({"", 0, ascii, std::min(blanks, 2)});
        }
        pieces.back().text += c.bytes;
        pieces.back().width += width_of(c.code);
        blanks = 0;
    }
    return pieces;
}

// A blank allows a break whatever the characters are. Without one, both sides must be non-ASCII:
// "山札" may break in the middle, while "PC-98の" stays whole because one side is ASCII. "た。" and
// "（山" stay whole because of their marks.
bool may_break_before(const Piece& previous, const Piece& piece) {
    if (piece.blanks_before > 0) {
        return true;
    }
    return !previous.ascii && !piece.ascii && !closes(piece.text) && !opens(previous.text);
}

// Drops the backquotes that mark files and commands. This has to happen before `fill`, or they
// would count in the line widths. Going byte by byte is enough, as no byte of a longer UTF-8
// character equals '`'.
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
    const bool japanese = language == Language::japanese;
    std::string out = japanese ? "キー:\n" : "Keys:\n";
    for (const GameKey& key : game_keys()) {
        const std::string name =
            std::string(KEY_INDENT, ' ') + (japanese ? key.name_ja : key.name_en);
        // Every line of this starts with KEY_TEXT_COLUMN blanks and the last one ends with a
        // newline, so nothing needs adding after it.
        const std::string text =
            fill(without_marks(japanese ? key.text_ja : key.text_en), KEY_TEXT_COLUMN, LINE_WIDTH);
        // Columns, not bytes: a Japanese name has more bytes than columns, and padding by bytes
        // would put the text out of line.
        const int used = display_width(name);
        // At least two blanks must part name and text, so `used` may be at most 24. With 8 used,
        // 18 blanks follow, and substr drops the indent of the first line, which the name and the
        // padding replace. The indent is ASCII, so its columns equal its bytes.
        if (used + 2 <= KEY_TEXT_COLUMN) {
            out += name + std::string(KEY_TEXT_COLUMN - used, ' ') + text.substr(KEY_TEXT_COLUMN);
        } else {
            out += name + "\n" + text;
        }
    }
    return out;
}

// Printed as it stands, so the line breaks and the alignment are part of the string.
constexpr const char* USAGE_EN =
    "Usage: nuerata [OPTION]... [FOLDER]\n"
    "  or:  nuerata check FILE...\n"
    "  or:  nuerata import SOURCE OUTPUT.dat\n"
    "  or:  nuerata works [--since=DATE] [FILE]\n";

constexpr const char* USAGE_JA =
    "使い方: nuerata [オプション]... [フォルダ]\n"
    "または: nuerata check ファイル...\n"
    "または: nuerata import ソース 出力.dat\n"
    "または: nuerata works [--since=日付] [ファイル]\n";

// Laid out by hand with the descriptions from column 18. `fill` would turn the newlines into
// blanks and shrink the runs of blanks, so a new option must be aligned here and kept within
// LINE_WIDTH by hand.
constexpr const char* OPTIONS_EN =
    "      --window   play in a window of the PC-98's own screen\n"
    "      --palette=NAME\n"
    "                 the colours: pc98, the PC-98's own (the default), or bright,\n"
    "                 where each reads well on black (its blue made light)\n"
    "      --mute     play without the key clicks\n"
    "      --seed=N   deal from seed N (0-65535), to play a deal again\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n";

// The same table as OPTIONS_EN, to be changed along with it. Kana and kanji take two columns each,
// so the line length is not the number of characters.
constexpr const char* OPTIONS_JA =
    "      --window   PC-98 の画面そのままのウィンドウで遊ぶ\n"
    "      --palette=NAME\n"
    "                 色。pc98 は PC-98 そのままの色（決まり）、bright はどの色も\n"
    "                 黒の上で読みやすい色（青を明るく）\n"
    "      --mute     キーのクリック音なしで遊ぶ\n"
    "      --seed=N   シード N（0-65535）で配る。同じ配りをもう一度遊べる\n"
    "  -h, --help     この説明を表示して終わる\n"
    "  -V, --version  バージョンとライセンスを表示して終わる\n";

// One paragraph for `fill`, with no newlines. The blank at the end of each literal but the last
// keeps the joined words apart.
constexpr const char* SUBCOMMANDS_EN =
    "The subcommands, each with its own --help, are for deck authors and readers of saved works: "
    "check reports what the game would cut, drop or show otherwise than written in card data "
    "files, import makes a UTF-8 deck source into a card data file, and works prints the saved "
    "works in UTF-8.";

// The literals join without blanks, since Japanese text may break between most characters.
constexpr const char* SUBCOMMANDS_JA =
    "サブコマンドは、デッキを書く人と保存した作品を読む人のためのものです（どれも --help で"
    "使い方を表示します）。check はカードデータファイルのうち、ゲームが切る・落とす・崩して見せる"
    "ところを知らせ、import は UTF-8 のデッキのソースをカードデータファイルにし、works は保存した"
    "作品を UTF-8 で表示します。";

std::string quoted(const std::string& text) {
    std::string out = "'";
    out += shown_path(text);
    out += '\'';
    return out;
}

}  // namespace

// Meant for a single line: a newline would count as one column.
int display_width(std::string_view text) {
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = character_at(text, at);
        columns += width_of(c.code);
        at += c.bytes.size();
    }
    return columns;
}

// Packs pieces greedily: each goes on the current line while it fits, and `width` includes the
// indent. A piece wider than a line is not split but runs over. The result ends with a newline,
// and empty text still gives one line, holding just the indent.
std::string fill(std::string_view text, int indent, int width) {
    const std::vector<Piece> pieces = pieces_of(text);
    std::string out;
    // Points into `pieces`, which does not change after this, so the pointers stay good when a
    // piece moves to another line.
    std::vector<const Piece*> line;
    int line_width = indent;
    const auto add = [&](const Piece& piece) {
        // The first piece on a line loses its blanks, here in the width and in end_line in the
        // output; the two must agree.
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
        // With 75 columns used, a word of 4 after one blank makes 80, more than 79, so it does not
        // fit; a word of 3 makes 79 and does. An empty line takes a piece of any width, or an
        // overlong one would never be placed.
        const bool too_wide =
            !line.empty() && line_width + piece.blanks_before + piece.width > width;
        if (too_wide && may_break_before(*line.back(), piece)) {
            // With "す" last on a full line and "。" next, the line ends before "す", and "す。" starts
            // the new one. An opening mark left at the end of a line moves down the same way. At
            // least two pieces are needed, or the line left behind would be empty.
            end_line();
        } else if (too_wide && line.size() > 1 &&
                   may_break_before(*line[line.size() - 2], *line.back())) {
            // A mark that may not begin a line takes the character before it along.
            const Piece* carried = line.back();
            line.pop_back();
            end_line();
            add(*carried);
        }
        // When neither place allows a break, the piece still goes on this line, which then runs
        // past `width`.
        add(piece);
    }
    // The loop ends a line only when another piece follows, so the last one is still open here.
    end_line();
    return out;
}

// The parts follow the same order in both languages. Folder names are put into a paragraph before
// it is filled, so their width counts in the line breaks.
std::string help_text(Language language, const HelpFolders& folders) {
    if (language == Language::japanese) {
        return USAGE_JA +
               fill(
                   "言葉カードゲーム ヌエラタを、この端末で、フォルダ（指定しなければいまの"
                   "フォルダ）のカードデータファイル（*.dat）で遊びます。保存した作品は、"
                   "そのフォルダの rata.txt に書き足します。フォルダにカードデータファイルが"
                   "ないときは、ゲームフォルダ " +
                       shown_path(folders.game_folder) +
                       " で遊びます。はじめてのときにこのフォルダを作り、サンプルデッキを"
                       "コピーします。端末は UTF-8 を表示でき、80 桁 × 25 行以上の大きさが"
                       "要ります（24 行なら、キーの説明は ? か F1 で 24 "
                       "行目に出ます）。端末なしで（デスクトップから）起動したとき、または "
                       "--window "
                       "を付けたときは、ウィンドウで遊びます。",
                   0, LINE_WIDTH) +
               "\n" + keys_text(language) + "\n" + OPTIONS_JA + "\n" +
               fill(SUBCOMMANDS_JA, 0, LINE_WIDTH) + "\n" +
               fill("サンプルデッキは " + shown_path(folders.sample_decks) + " にあります。", 0,
                    LINE_WIDTH);
    }
    return USAGE_EN +
           fill(
               "Play nuerata, the word-card game, in this terminal with the card data files "
               "(*.dat) of FOLDER, or of the current folder.  Saved works are added to rata.txt "
               "there.  When that folder holds no card data file, the game plays in its own "
               "folder, " +
                   shown_path(folders.game_folder) +
                   ", which it makes the first time with copies of the sample decks.  The "
                   "terminal must show UTF-8 and be at least 80 columns by 25 rows (in 24 rows, "
                   "? or F1 shows the key help in row 24).  Started "
                   "without a terminal (from a desktop), or with --window, the game plays in a "
                   "window.",
               0, LINE_WIDTH) +
           "\n" + keys_text(language) + "\n" + OPTIONS_EN + "\n" +
           fill(SUBCOMMANDS_EN, 0, LINE_WIDTH) + "\n" +
           fill("The sample decks are in " + shown_path(folders.sample_decks) + ".", 0, LINE_WIDTH);
}

// The same in both languages. NUERATA_VERSION must be a string literal, as it is joined to its
// neighbours at compile time.
std::string version_text() {
    return "nuerata " NUERATA_VERSION
           "\n"
           "Copyright (C) 2026 The nuerata authors\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// With nothing to tell, the result is empty and has no newline, so it can be printed as it is. A
// deck that ran out with two works saved gives "The deck has run out. 2 works saved in " and the
// path.
std::string closing_line(Language language, GameEnd end, int works_saved,
                         const std::string& saved_works_path) {
    const bool japanese = language == Language::japanese;
    std::string line;
    if (end == GameEnd::deck_ran_out) {
        line = japanese ? "山札がなくなりました。" : "The deck has run out.";
    }
    if (works_saved > 0) {
        const std::string count = std::to_string(works_saved);
        // A blank parts the two sentences in English only, and only when there is a first one.
        line += line.empty() ? "" : japanese ? "" : " ";
        line += japanese
                    ? "作品を " + count + " つ " + shown_path(saved_works_path) + " に保存しました"
                    : count + (works_saved == 1 ? " work" : " works") + " saved in " +
                          shown_path(saved_works_path);
    }
    return line.empty() ? line : line + "\n";
}

// `suggestion` is what would follow "nuerata " on a corrected command line, such as "--mute". When
// it is empty, as nearest_name leaves it without a near match, the question is left out.
std::string usage_error_text(Language language, UsageProblem problem, std::string_view argument,
                             const std::string& suggestion) {
    const bool japanese = language == Language::japanese;
    // Starts as an empty string, so a value outside the enumerators still gives a message and not
    // a null pointer.
    const char* what = "";
    switch (problem) {
        case UsageProblem::unrecognized_option:
            what = japanese ? "知らないオプション" : "unrecognized option";
            break;
        case UsageProblem::ambiguous_option:
            what = japanese ? "どれとも決まらないオプション" : "ambiguous option";
            break;
        case UsageProblem::argument_not_allowed:
            what = japanese ? "値をとらないオプション" : "option doesn't allow an argument";
            break;
        case UsageProblem::extra_operand:
            what = japanese ? "余分な引数" : "extra operand";
            break;
        case UsageProblem::missing_argument:
            what = japanese ? "値のないオプション" : "option requires an argument";
            break;
        case UsageProblem::invalid_seed:
            what = japanese ? "正しくないシード（0-65535）" : "invalid seed (0-65535)";
            break;
        case UsageProblem::invalid_palette:
            what = japanese ? "正しくないパレット（pc98 か bright）"
                            : "invalid palette (pc98, bright)";
            break;
    }
    const std::string shown = quoted(std::string(argument));
    std::string meant;
    if (!suggestion.empty()) {
        meant = japanese ? "'nuerata " + suggestion + "' のことですか？\n"
                         : "Did you mean 'nuerata " + suggestion + "'?\n";
    }
    if (japanese) {
        return "nuerata: " + std::string(what) + " " + shown + "\n" + meant +
               "詳しくは 'nuerata --help' を実行してください。\n";
    }
    return "nuerata: " + std::string(what) + " " + shown + "\n" + meant +
           "Try 'nuerata --help' for more information.\n";
}

// Explains what terminal_problem found, and needs the same `environment`, since the message quotes
// its variables.
std::string terminal_problem_text(Language language, TerminalProblem problem,
                                  const Environment& environment) {
    const bool japanese = language == Language::japanese;
    switch (problem) {
        case TerminalProblem::none:
            return "";
        case TerminalProblem::no_cursor_addressing: {
            // TERM unset and TERM empty read alike, as "not set"; "dumb" is shown as TERM=dumb.
            const std::string term = environment.term && !environment.term->empty()
                                         ? "TERM=" + shown_path(*environment.term)
                                     : japanese ? "TERM がありません"
                                                : "TERM is not set";
            if (japanese) {
                return "nuerata: この端末はカーソルを動かせません（" + term +
                       "）\nnuerata: xterm、GNOME 端末、Konsole、kitty などの端末エミュレータで"
                       "遊んでください\n";
            }
            return "nuerata: this terminal cannot move the cursor (" + term +
                   ")\nnuerata: play in a terminal emulator such as xterm, GNOME Terminal, "
                   "Konsole or kitty\n";
        }
        // terminal_problem gives this only with TERM set; value_or keeps a call with an unset one
        // from failing.
        case TerminalProblem::linux_console:
            // In English: the console has no Japanese characters to show a message with.
            return "nuerata: the Linux console cannot show Japanese text (TERM=" +
                   shown_path(environment.term.value_or("")) +
                   ")\nnuerata: play in a terminal emulator with a Japanese font, such as xterm, "
                   "GNOME Terminal, Konsole or kitty\n";
        // Names both the character set and the variable it comes from, such as ISO-8859-1 and
        // LANG=de_DE.ISO-8859-1, so the player knows which setting to change.
        case TerminalProblem::not_utf8:
            // In English: a terminal of another character set shows only ASCII alike.
            return "nuerata: the locale's character set is " +
                   shown_path(text_charset_name(environment)) + ", not UTF-8 (" +
                   shown_path(text_locale_setting(environment)) +
                   ")\nnuerata: the game needs a UTF-8 terminal: choose a UTF-8 locale such as "
                   "C.UTF-8 or ja_JP.UTF-8, in a terminal that shows UTF-8\n";
    }
    // Each case returns, so only a value outside the enumerators gets here.
    return "";
}

// `reason` is used only when `no_display` is false; otherwise the missing display is the whole
// explanation.
std::string no_window_text(Language language, bool no_display, const std::string& reason) {
    if (language == Language::japanese) {
        return "nuerata: ウィンドウを開けません: " +
               (no_display ? "ディスプレイがありません（DISPLAY も WAYLAND_DISPLAY もありません）"
                           : shown_path(reason)) +
               "\n";
    }
    return "nuerata: cannot open a window: " +
           (no_display ? "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                       : shown_path(reason)) +
           "\n";
}

std::string bad_folder_text(Language language, const std::string& folder,
                            const std::string& reason) {
    if (language == Language::japanese) {
        return "nuerata: " + quoted(folder) + " では遊べません: " + shown_path(reason) + "\n";
    }
    return "nuerata: cannot play in " + quoted(folder) + ": " + shown_path(reason) + "\n";
}

// For when two things failed: `folder` holds no card data file, and the game folder that would
// stand in for it cannot be made. `reason` belongs to the second.
std::string no_game_folder_text(Language language, const std::string& folder,
                                const std::string& game_folder, const std::string& reason) {
    if (language == Language::japanese) {
        return "nuerata: " + quoted(folder) +
               " にカードデータファイル（*.dat）がなく、ゲームフォルダ " + shown_path(game_folder) +
               " も作れません: " + shown_path(reason) + "\n";
    }
    return "nuerata: no card data file (*.dat) in " + quoted(folder) + ", and the game folder " +
           shown_path(game_folder) + " cannot be made: " + shown_path(reason) + "\n";
}

// For when both folders lack card data files and the sample decks are missing too. The three
// places are named, so the player can see where files were looked for.
std::string no_decks_text(Language language, const std::string& folder,
                          const std::string& game_folder, const std::string& sample_decks) {
    if (language == Language::japanese) {
        return "nuerata: " + quoted(folder) + " にもゲームフォルダ " + shown_path(game_folder) +
               " にもカードデータファイル（*.dat）がありません。サンプルデッキ（" +
               shown_path(sample_decks) + "）も見つかりません\n";
    }
    return "nuerata: no card data file (*.dat) in " + quoted(folder) + " or in the game folder " +
           shown_path(game_folder) + ", and no sample decks in " + shown_path(sample_decks) + "\n";
}

}  // namespace nuerata
