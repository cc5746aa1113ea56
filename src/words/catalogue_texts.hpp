// Every text the program tells the player, in every language it speaks: the one file to change
// to add a message, to reword one or to add a language.
//
// An entry is a key and its text in each language, in the order of `Language`.  A placeholder,
// "{name}", stands for a value the program fills in; every language has the same placeholders in
// the same order, and no other braces.  Texts are UTF-8; a value that names a file or what the
// command line holds is filled in as text/shown_path.hpp shows it, so nothing in a text can act
// on a terminal.
//
// To add a language: a name in `Language`, its code in LANGUAGE_CODES, and its text in every
// entry (the catalogue's test finds any it lacks).  The key list of doc/keys.txt has its own
// fields for each language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nuerata {

enum class Language : std::uint8_t { english, japanese };

// Each language's code, in the order of `Language`: what a locale's name ("ja_JP.UTF-8") and a
// language tag ("ja-JP") begin with.
inline constexpr std::string_view LANGUAGE_CODES[] = {"en", "ja"};
inline constexpr std::size_t LANGUAGE_COUNT = std::size(LANGUAGE_CODES);

struct CatalogueEntry {
    std::string_view key;
    std::array<std::string_view, LANGUAGE_COUNT> texts;
};

inline constexpr CatalogueEntry CATALOGUE[] = {
    // --help.  The paragraphs are filled to the terminal's width; the lists are as written.
    {"help.usage",
     {"Usage: nuerata [OPTION]... [FOLDER]\n"
      "  or:  nuerata check FILE...\n"
      "  or:  nuerata import SOURCE OUTPUT.dat\n"
      "  or:  nuerata works [--since=DATE] [FILE]\n",
      "使い方: nuerata [オプション]... [フォルダ]\n"
      "または: nuerata check ファイル...\n"
      "または: nuerata import ソース 出力.dat\n"
      "または: nuerata works [--since=日付] [ファイル]\n"}},
    {"help.about",
     {"Play nuerata, the word-card game, in this terminal with the card data files (*.dat) of "
      "FOLDER, or of the current folder.  Saved works are added to rata.txt there.  When that "
      "folder holds no card data file, the game plays in its own folder, {game_folder}, which it "
      "makes the first time with copies of the sample decks.  The terminal must show UTF-8 and be "
      "at least 80 columns by 25 rows (in 24 rows, ? or F1 shows the key help in row 24).  "
      "Started without a terminal (from a desktop), or with --window, the game plays in a window.",
      "言葉カードゲーム ヌエラタを、この端末で、フォルダ（指定しなければいまのフォルダ）"
      "のカードデータファイル（*.dat）で遊びます。"
      "保存した作品は、そのフォルダの rata.txt に書き足します。"
      "フォルダにカードデータファイルがないときは、ゲームフォルダ {game_folder} で遊びます。"
      "はじめてのときにこのフォルダを作り、サンプルデッキをコピーします。"
      "端末は UTF-8 を表示でき、80 桁 × 25 行以上の大きさが要ります（24 行なら、"
      "キーの説明は ? か F1 で 24 行目に出ます）。"
      "端末なしで（デスクトップから）起動したとき、または --window を付けたときは、"
      "ウィンドウで遊びます。"}},
    {"help.keys", {"Keys:\n", "キー:\n"}},
    {"help.options",
     {"      --window   play in a window of the PC-98's own screen\n"
      "      --palette=NAME\n"
      "                 the colours: pc98, the PC-98's own (the default), or bright,\n"
      "                 where each reads well on black (its blue made light)\n"
      "      --mute     play without the key clicks\n"
      "      --seed=N   deal from seed N (0-65535), to play a deal again\n"
      "  -h, --help     display this help and exit\n"
      "  -V, --version  output version information and exit\n",
      "      --window   PC-98 の画面そのままのウィンドウで遊ぶ\n"
      "      --palette=NAME\n"
      "                 色。pc98 は PC-98 そのままの色（決まり）、bright はどの色も\n"
      "                 黒の上で読みやすい色（青を明るく）\n"
      "      --mute     キーのクリック音なしで遊ぶ\n"
      "      --seed=N   シード N（0-65535）で配る。同じ配りをもう一度遊べる\n"
      "  -h, --help     この説明を表示して終わる\n"
      "  -V, --version  バージョンとライセンスを表示して終わる\n"}},
    {"help.subcommands",
     {"The subcommands, each with its own --help, are for deck authors and readers of saved "
      "works: check reports what the game would cut, drop or show otherwise than written in card "
      "data files, import makes a UTF-8 deck source into a card data file, and works prints the "
      "saved works in UTF-8.",
      "サブコマンドは、デッキを書く人と保存した作品を読む人のためのものです（どれも --help で使"
      "い方を表示します）。check はカードデータファイルのうち、ゲームが切る・落とす・崩して見せ"
      "るところを知らせ、import は UTF-8 のデッキのソースをカードデータファイルにし、"
      "works は保存した作品を UTF-8 で表示します。"}},
    {"help.sample_decks",
     {"The sample decks are in {folder}.", "サンプルデッキは {folder} にあります。"}},

    // The line after a game.
    {"closing.deck_ran_out", {"The deck has run out.", "山札がなくなりました。"}},
    {"closing.one_work_saved",
     {"{count} work saved in {file}", "作品を {count} つ {file} に保存しました"}},
    {"closing.works_saved",
     {"{count} works saved in {file}", "作品を {count} つ {file} に保存しました"}},
    {"closing.deck_ran_out_and_saved", {"{deck_ran_out} {saved}", "{deck_ran_out}{saved}"}},

    // Command-line errors, after "nuerata: " or "nuerata check: ", each value quoted.
    {"usage.unrecognized_option", {"unrecognized option {option}", "知らないオプション {option}"}},
    {"usage.ambiguous_option",
     {"ambiguous option {option}", "どれとも決まらないオプション {option}"}},
    {"usage.argument_not_allowed",
     {"option doesn't allow an argument {option}", "値をとらないオプション {option}"}},
    {"usage.missing_argument",
     {"option requires an argument {option}", "値のないオプション {option}"}},
    {"usage.extra_operand", {"extra operand {operand}", "余分な引数 {operand}"}},
    {"usage.invalid_seed", {"invalid seed (0-65535) {seed}", "正しくないシード（0-65535） {seed}"}},
    {"usage.invalid_palette",
     {"invalid palette (pc98, bright) {palette}",
      "正しくないパレット（pc98 か bright） {palette}"}},
    {"usage.did_you_mean",
     {"Did you mean 'nuerata {subcommand}'?\n", "'nuerata {subcommand}' のことですか？\n"}},
    {"usage.try_help",
     {"Try '{command} --help' for more information.\n",
      "詳しくは '{command} --help' を実行してください。\n"}},

    // What keeps the game from starting.
    {"terminal.no_cursor_addressing",
     {"nuerata: this terminal cannot move the cursor ({term})\n"
      "nuerata: play in a terminal emulator such as xterm, GNOME Terminal, Konsole or kitty\n",
      "nuerata: この端末はカーソルを動かせません（{term}）\n"
      "nuerata: xterm、GNOME 端末、Konsole、kitty などの端末エミュレータで遊んでください\n"}},
    {"terminal.term_not_set", {"TERM is not set", "TERM がありません"}},
    // Told in English: the console has no Japanese characters to show it with.
    {"terminal.linux_console",
     {"nuerata: the Linux console cannot show Japanese text (TERM={term})\n"
      "nuerata: play in a terminal emulator with a Japanese font, such as xterm, GNOME Terminal, "
      "Konsole or kitty\n",
      "nuerata: Linux のコンソールは日本語を表示できません（TERM={term}）\n"
      "nuerata: xterm、GNOME 端末、Konsole、kitty などの、"
      "日本語のフォントのある端末エミュレータで遊んでください\n"}},
    // Told in English: a terminal of another character set shows only ASCII alike.
    {"terminal.not_utf8",
     {"nuerata: the locale's character set is {charset}, not UTF-8 ({setting})\n"
      "nuerata: the game needs a UTF-8 terminal: choose a UTF-8 locale such as C.UTF-8 or "
      "ja_JP.UTF-8, in a terminal that shows UTF-8\n",
      "nuerata: ロケールの文字コードは {charset} で、UTF-8 ではありません（{setting}）\n"
      "nuerata: ゲームには UTF-8 の端末が要ります: C.UTF-8 や ja_JP.UTF-8 などの UTF-8 "
      "のロケールを、UTF-8 を表示できる端末で選んでください\n"}},
    {"window.cannot_open",
     {"nuerata: cannot open a window: {reason}\n", "nuerata: ウィンドウを開けません: {reason}\n"}},
    {"window.no_display",
     {"there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)",
      "ディスプレイがありません（DISPLAY も WAYLAND_DISPLAY もありません）"}},
    {"folder.cannot_play",
     {"nuerata: cannot play in {folder}: {reason}\n",
      "nuerata: {folder} では遊べません: {reason}\n"}},
    {"folder.no_game_folder",
     {"nuerata: no card data file (*.dat) in {folder}, and the game folder {game_folder} cannot "
      "be made: {reason}\n",
      "nuerata: {folder} にカードデータファイル（*.dat）がなく、"
      "ゲームフォルダ {game_folder} も作れません: {reason}\n"}},
    {"folder.no_decks",
     {"nuerata: no card data file (*.dat) in {folder} or in the game folder {game_folder}, and no "
      "sample decks in {sample_decks}\n",
      "nuerata: {folder} にもゲームフォルダ {game_folder} にもカードデータファイル（*.dat）"
      "がありません。サンプルデッキ（{sample_decks}）も見つかりません\n"}},
};

}  // namespace nuerata
