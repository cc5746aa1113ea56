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

// The enumerators' values are used as positions: catalogue_text casts a `Language` to the index of
// an entry's text, and language_of casts a position in LANGUAGE_CODES back to a `Language`. They
// must therefore run from 0 without gaps. English has to stay first as long as CatalogueKey counts
// an entry's placeholders in texts[0], which makes the English text the one that decides how many
// values a call must give. A new language goes at the end, so that the texts already in the
// entries keep their places.
enum class Language : std::uint8_t { english, japanese };

// Each language's code, in the order of `Language`: what a locale's name ("ja_JP.UTF-8") and a
// language tag ("ja-JP") begin with.
inline constexpr std::string_view LANGUAGE_CODES[] = {"en", "ja"};
// Counted from the codes, not from the enumerators, and it sets both the length of every entry's
// `texts` and the bound of the search in language_of. A name added to `Language` without its code
// leaves this count as it was, and catalogue_text would then index past the end of `texts`. A code
// added without new texts still compiles: each entry's missing element becomes an empty view, so
// the player would get an empty message in that language. This is why the compiler alone is not
// enough to tell that a translation is complete.
inline constexpr std::size_t LANGUAGE_COUNT = std::size(LANGUAGE_CODES);

// One message in all its languages. The members are views that own nothing; the entries below
// point them at string literals, which live as long as the program, so an entry can be read at any
// time and in constant evaluation. An entry filled from a temporary std::string would be left
// pointing at freed memory. Adjacent literals join into one, so in an entry the comma between two
// texts is what separates the languages: drop it and the Japanese runs on from the English as
// texts[0], while texts[1] is left empty.
struct CatalogueEntry {
    // Compared only while compiling, by entry_index, which walks the table from the top and
    // returns the first entry whose key is equal, case included. Keys must therefore be unique: a
    // second entry with the same key compiles but is never reached by that key. The part before
    // the dot has no meaning to the lookup, which takes the key as one string. Renaming a key
    // means changing each call that writes it, and the build stops at those that were missed.
    std::string_view key;
    // Indexed by the value of `Language`. The names inside the braces are for whoever reads or
    // translates the text, since values go in by position: renaming {count} changes nothing, but
    // swapping {count} and {file} in one language would print the file name where the number
    // belongs. Only texts[0] is counted at compile time. If another language had one placeholder
    // more, the last would come out as nothing; with one fewer, the last value would be left out
    // without a message. Wording that needs another order has to be built around the order of the
    // values.
    std::array<std::string_view, LANGUAGE_COUNT> texts;
};

// Entries may stand in any order, as a key is turned into its position whenever a file using it is
// compiled. Nothing here is chosen or added when a text is filled: the caller picks between
// singular and plural keys, such as "closing.one_work_saved" and "closing.works_saved", even where
// the Japanese is the same for both. Line ends are part of the text, so "usage.try_help" ends its
// own line while "usage.missing_operand" leaves that to the caller; keep this alike in all
// languages. For example, "works.invalid_work_number" with the value "0" gives "invalid work
// number 0 (the first work is 1)".
inline constexpr CatalogueEntry CATALOGUE[] = {
    // --help.  The paragraphs are filled to the terminal's width; the lists are as written.
    {"help.usage",
     {"Usage: nuerata [OPTION]... [FOLDER]\n"
      "  or:  nuerata check FILE...\n"
      "  or:  nuerata import SOURCE OUTPUT.dat\n"
      "  or:  nuerata works [--since=DATE] [FILE]\n"
      "  or:  nuerata works [--image=OUT.png] [--text] [--index=N] [FILE]\n",
      "使い方: nuerata [オプション]... [フォルダ]\n"
      "または: nuerata check ファイル...\n"
      "または: nuerata import ソース 出力.dat\n"
      "または: nuerata works [--since=日付] [ファイル]\n"
      "または: nuerata works [--image=OUT.png] [--text] [--index=N] [ファイル]\n"}},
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
    // The same for Windows' program, which plays in its window alone.
    {"help.about_windows",
     {"Play nuerata, the word-card game, in its window with the card data files (*.dat) of "
      "FOLDER, or of the current folder.  Saved works are added to rata.txt there.  When that "
      "folder holds no card data file, the game plays in its own folder, {game_folder}, which it "
      "makes the first time with copies of the sample decks that come with nuerata.exe.",
      "言葉カードゲーム ヌエラタを、ウィンドウで、フォルダ（指定しなければいまのフォルダ）"
      "のカードデータファイル（*.dat）で遊びます。"
      "保存した作品は、そのフォルダの rata.txt に書き足します。"
      "フォルダにカードデータファイルがないときは、ゲームフォルダ {game_folder} で遊びます。"
      "はじめてのときにこのフォルダを作り、nuerata.exe といっしょのサンプルデッキを"
      "コピーします。"}},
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
      "saved works in UTF-8, or shares one (the last, or the Nth with --index) as a PNG picture "
      "with --image and as text with --text.",
      "サブコマンドは、デッキを書く人と保存した作品を読む人のためのものです（どれも --help で使"
      "い方を表示します）。check はカードデータファイルのうち、ゲームが切る・落とす・崩して見せ"
      "るところを知らせ、import は UTF-8 のデッキのソースをカードデータファイルにし、"
      "works は保存した作品を UTF-8 で表示するか、作品を一つ（最後の作品か、--index で選んだ N "
      "番目）を --image で PNG の画像に、--text でテキストにして共有します。"}},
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
    {"usage.missing_operand", {"missing operand", "引数がありません"}},
    {"usage.missing_operand_after",
     {"missing operand after {operand}", "{operand} の後の引数がありません"}},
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
    {"terminal.not_a_terminal",
     {"nuerata: standard input and standard output must be a terminal\n",
      "nuerata: 標準入力と標準出力は端末でなければなりません\n"}},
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

    // The deck checker's findings: what the game does with a card data file.  A quoted text
    // comes with its own 「」.
    {"finding.error", {"error", "エラー"}},
    {"finding.warning", {"warning", "注意"}},
    {"check.utf8_file_too_large",
     {"the file is larger than {limit} bytes, so it is read as Shift-JIS, not as UTF-8",
      "ファイルが {limit} バイトより大きいので、UTF-8 ではなく Shift-JIS として読まれます"}},
    {"check.not_utf8",
     {"byte {byte} is not UTF-8, so the whole file is read as Shift-JIS and its text comes out "
      "garbled (文字化け)",
      "バイト {byte} は UTF-8 ではないので、ファイル全体が Shift-JIS として読まれ、"
      "文字化けします"}},
    {"check.end_mark",
     {"an end-of-file mark (Ctrl-Z): the game reads nothing after it",
      "ファイルの終わりの印 (Ctrl-Z) です：ゲームはこの後を何も読みません"}},
    {"check.read_limit",
     {"the game reads the first {limit} bytes of a file, which end in this line: it reads nothing "
      "after them",
      "ゲームが読むのはファイルの最初の {limit} バイトで、この行で終わります："
      "この後は何も読みません"}},
    {"check.read_limit_and_check_stopped",
     {"the game reads the first {limit} bytes of a file, which end in this line: it reads nothing "
      "after them, and the check stopped reading after {read} bytes of the file",
      "ゲームが読むのはファイルの最初の {limit} バイトで、この行で終わります："
      "この後は何も読みません（検査はファイルの {read} バイトで読むのをやめました）"}},
    {"check.name_not_listed",
     {"the file list cannot show this name, which is neither UTF-8 nor Shift-JIS or holds a "
      "control character: this file is never listed",
      "ファイル一覧はこの名前を表示できません（UTF-8 でも Shift-JIS "
      "でもないか、制御文字を含みます）"
      "：このファイルは一覧に出ません"}},
    {"check.name_too_long",
     {"the file list shows {columns} columns of a file name (a full-width character takes two), "
      "and \"{name}\" takes {length}",
      "ファイル一覧に出るのはファイル名の半角 {columns} 文字分までで、「{name}」は半角 {length} "
      "文字分です"}},
    {"check.card_line_split",
     {"this line has {bytes} bytes in Shift-JIS, and the game reads lines of at most {most} with "
      "the line end: it becomes two cards",
      "この行は Shift-JIS で {bytes} バイトあり、"
      "ゲームは行末を含めて {most} バイトまでを一行として読みます：カードが二つになります"}},
    {"check.connector_line_split",
     {"this line has {bytes} bytes in Shift-JIS, and the game reads lines of at most {most} with "
      "the line end: it becomes two connectors",
      "この行は Shift-JIS で {bytes} バイトあり、"
      "ゲームは行末を含めて {most} バイトまでを一行として読みます：つなぎが二つになります"}},
    {"check.keyword_read_as_content",
     {"\"{keyword}\" right after a keyword line is read as {content}, not as a keyword: the line "
      "after a keyword line is always its section's content",
      "キーワードの行のすぐ後の「{keyword}」はキーワードではなく{content}として読まれます："
      "キーワードの行の次の行は、いつもその区分の中身です"}},
    {"check.content.genre", {"the genre", "ジャンル"}},
    {"check.content.deal_size", {"the deal size", "配る枚数"}},
    {"check.content.symbols_switch", {"the symbols switch", "記号の切り替え"}},
    {"check.content.connector", {"a connector", "つなぎ"}},
    {"check.content.card", {"a card", "カード"}},
    {"check.content.other", {"content", "中身"}},
    {"check.keyword_case",
     {"unknown keyword, did you mean `{keyword}`?",
      "キーワードではありません。`{keyword}` のことですか？"}},
    {"check.symbols_switch_case",
     {"symbols stay on: only `off` in lower case turns them off",
      "記号は使えるままです：記号を使えなくするのは小文字の `off` だけです"}},
    {"check.full_width_comma",
     {"a full-width comma 「，」 separates no phrases: the separator is the ASCII comma \",\"",
      "全角のカンマ「，」は句を区切りません：区切りは半角のカンマ「,」です"}},
    {"check.ideographic_comma",
     {"「、」 separates no phrases, and this card has no other separator: use a half-width "
      "comma \",\" between phrases",
      "「、」は句を区切りません。このカードはほかに区切りがないので句が一つです：句と句の間には"
      "半角のカンマ「,」を使います"}},
    {"check.full_width_slash",
     {"a full-width slash 「／」 is no line-break mark: the mark is the ASCII \"/\" and a digit",
      "全角のスラッシュ「／」は改行の印になりません：改行の印は半角の「/」と数字です"}},
    {"check.deck_full",
     {"the deck holds {capacity} cards: this card",
      "山札に入るカードは {capacity} 枚です：このカード"}},
    {"check.connectors_full",
     {"the connector list holds {capacity} connectors: this one",
      "つなぎの一覧に入るのは {capacity} 個です：このつなぎ"}},
    {"check.text_pool_full",
     {"the text pool of {size} bytes is full: this line",
      "{size} バイトの文字置き場がいっぱいです：この行"}},
    {"check.left_out", {"{what} is left out", "{what}は入りません"}},
    {"check.left_out_with_more",
     {"{what} and the {more} after it are left out", "{what}と、その後の {more} 個は入りません"}},
    {"check.nul_byte",
     {"a NUL byte, which the game reads as a blank", "NUL バイトです：ゲームは空白として読みます"}},
    {"check.control_byte",
     {"control byte {byte}, which the game reads as a blank",
      "制御バイト {byte} です：ゲームは空白として読みます"}},
    {"check.no_character_pair",
     {"bytes {bytes} are no Shift-JIS character",
      "バイト {bytes} は Shift-JIS の文字ではありません"}},
    {"check.lead_byte_alone",
     {"byte {byte} begins a Shift-JIS character that has no second byte: the game leaves it out",
      "バイト {byte} は Shift-JIS の文字の始まりですが二つ目のバイトがありません："
      "ゲームはこれを読み落とします"}},
    {"check.no_character_byte",
     {"byte {byte} is no Shift-JIS character", "バイト {byte} は Shift-JIS の文字ではありません"}},
    {"check.more_in_line",
     {"{fault} (and {more} more in this line)", "{fault}（この行にほかに {more} 個）"}},
    {"check.no_shift_jis_code",
     {"{character} has no Shift-JIS code: the game shows 〓",
      "{character} には Shift-JIS の符号がありません：ゲームは〓と表示します"}},
    {"check.no_genre",
     {"no genre (ジャンル) section \"genr\": the file list shows this file as "
      "カードデータではありません and it cannot be chosen",
      "ジャンルの区分「genr」がありません："
      "ファイル一覧ではこのファイルが「カードデータではありません」と出て、選べません"}},
    {"check.empty_genre",
     {"the genre section \"genr\" ends the file: the genre is empty",
      "ジャンルの区分「genr」でファイルが終わっています：ジャンルが空です"}},
    {"check.genre_not_first",
     {"the file does not begin with its genre section \"genr\": as the second file of a mixed "
      "game (混合) its second line is taken as its genre",
      "ファイルがジャンルの区分「genr」で始まっていません：混合の二つ目のファイルにすると、"
      "二行目がジャンルとして読まれます"}},
    {"check.genre_too_wide",
     {"genre (ジャンル) {genre} is {width} columns wide, and the header has {header}",
      "ジャンル{genre}は {width} 桁あり、見出しは {header} 桁です"}},
    {"check.genre_too_wide_for_the_list",
     {"genre (ジャンル) {genre} is {width} columns wide, and the header has {header} and the "
      "file list {list}",
      "ジャンル{genre}は {width} 桁あり、見出しは {header} 桁、ファイル一覧は {list} 桁です"}},
    {"check.no_deal_size",
     {"no deal size section \"draw\": the game deals {dealt} cards a round",
      "配る枚数の区分「draw」がありません：ゲームは一回に {dealt} 枚配ります"}},
    {"check.deal_size_out_of_range",
     {"deal size {size} is outside {range}: the game deals {dealt} cards a round",
      "配る枚数 {size} は {range} の外です：ゲームは一回に {dealt} 枚配ります"}},
    {"check.one_card",
     {"{count} card, and a round needs {needed}: the game ends before the first deal",
      "カードが {count} 枚で、一回に {needed} 枚要ります：ゲームは最初に配る前に終わります"}},
    {"check.too_few_cards",
     {"{count} cards, and a round needs {needed}: the game ends before the first deal",
      "カードが {count} 枚で、一回に {needed} 枚要ります：ゲームは最初に配る前に終わります"}},
    {"check.no_connectors",
     {"no connectors (つなぎ): the phrases of a work cannot be joined",
      "つなぎがありません：作品の句をつなげません"}},
    {"check.empty_connector",
     {"an empty line among the connectors is a connector that adds nothing",
      "つなぎの間の空の行は、何も足さないつなぎになります"}},
    {"check.connector_too_wide",
     {"connector (つなぎ) {connector} is {width} columns wide, and the panel has {panel}: the "
      "rest wraps onto the next row",
      "つなぎ{connector}は {width} 桁あり、一覧は {panel} 桁です：残りは次の行に折り返します"}},
    {"check.card_too_long",
     {"the card has {length} characters, and the game reads the first {read}: {rest} is lost",
      "カードは {length} 文字あり、ゲームが読むのは最初の {read} 文字です：{rest}は失われます"}},
    {"check.phrase_too_long",
     {"phrase {phrase} has {length} characters, and a card keeps {kept}: {shown}",
      "句{phrase}は {length} 文字あり、カードに残るのは {kept} 文字です：{shown}"}},
    {"check.phrase_changed",
     {"phrase {phrase} comes out on the card as {shown}", "句{phrase}はカードに{shown}と出ます"}},
    {"check.phrase_dropped",
     {"a card holds {most} phrases: {phrase} is dropped",
      "カードに入る句は {most} つです：{phrase}は落ちます"}},
    {"check.phrases_dropped",
     {"a card holds {most} phrases: {phrase} and the {more} after it are dropped",
      "カードに入る句は {most} つです：{phrase}と、その後の {more} つは落ちます"}},
    {"check.phrase_too_wide",
     {"phrase {phrase} takes {width} columns, and the card box has {room}",
      "句{phrase}は {width} 桁あり、カードの枠は {room} 桁です"}},
    {"check.phrase_too_wide_for_overlapping_boxes",
     {"phrase {phrase} takes {width} columns, and the card boxes, overlapping when 7 or 8 cards "
      "are dealt, show {room}",
      "句{phrase}は {width} 桁あり、7 枚か 8 枚配ると重なるカードの枠に見えるのは {room} 桁です"}},
    {"check.slash_without_digit",
     {"\"/\" in {phrase} is not followed by a digit: a line-break mark is \"/\" and the digit of "
      "its indent",
      "{phrase}の「/」の後に数字がありません：改行の印は「/」と字下げの数字です"}},
    {"check.continuation_too_long",
     {"the work keeps {kept} characters after the line-break mark of {phrase}, which has {length} "
      "there",
      "作品に残るのは改行の印の後の {kept} 文字で、{phrase}はそこに {length} 文字あります"}},
    {"check.card_too_many_rows",
     {"the card takes {rows} rows with its line-break marks, and the box has {box}",
      "カードは改行の印を含めて {rows} 行になり、枠は {box} 行です"}},

    // The subcommands, after "nuerata check: " and the like: their help, their errors of usage
    // and why a file could not be read or written.
    {"help.check",
     {"Usage: nuerata check FILE...\n"
      "Read each card data file as the game reads it and report, in the manner of a\n"
      "compiler (FILE:LINE: error: ...), all that the game would cut, drop or show\n"
      "otherwise than written.  A clean file prints nothing.  Files in UTF-8 are read\n"
      "as the game reads them, converted to Shift-JIS.\n"
      "\n"
      "  -h, --help     display this help and exit\n"
      "\n"
      "Exit status: 0 when every file is clean, 1 on a finding or a file that cannot\n"
      "be read, 2 on a usage error.\n",
      "使い方: nuerata check ファイル...\n"
      "カードデータファイルをそれぞれゲームと同じように読み、ゲームが切る・落とす・\n"
      "書いたとおりに見せないところを、コンパイラのように（ファイル:行: エラー: ...）\n"
      "知らせます。問題のないファイルでは何も表示しません。UTF-8 のファイルは、\n"
      "ゲームと同じように Shift-JIS に変換して読みます。\n"
      "\n"
      "  -h, --help     この説明を表示して終わる\n"
      "\n"
      "終了ステータス: どのファイルにも問題がなければ 0、指摘があるか読めない\n"
      "ファイルがあれば 1、使い方の誤りなら 2。\n"}},
    {"help.import",
     {"Usage: nuerata import SOURCE OUTPUT.dat\n"
      "Convert a deck source written in UTF-8 (LF or CR LF line ends) into a card data\n"
      "file in Shift-JIS with CR LF line ends, then check it as 'nuerata check' does.\n"
      "A character that has no Shift-JIS code is named by its line and column, and\n"
      "then nothing is written.\n"
      "\n"
      "  -h, --help     display this help and exit\n"
      "\n"
      "Exit status: 0 when the file is written and clean, 1 when it cannot be written\n"
      "or the check finds something, 2 on a usage error.\n",
      "使い方: nuerata import ソース 出力.dat\n"
      "UTF-8（行末は LF か CR LF）で書いたデッキのソースを、行末が CR LF の\n"
      "Shift-JIS のカードデータファイルにし、'nuerata check' と同じように検査します。\n"
      "Shift-JIS にない文字があれば、その行と桁を示し、何も書きません。\n"
      "\n"
      "  -h, --help     この説明を表示して終わる\n"
      "\n"
      "終了ステータス: ファイルを書いて問題がなければ 0、書けないか検査で指摘が\n"
      "あれば 1、使い方の誤りなら 2。\n"}},
    {"help.works",
     {"Usage: nuerata works [OPTION]... [FILE]\n"
      "Print the saved works of FILE (rata.txt of the current folder, where the game\n"
      "writes them, by default) in UTF-8: each game with its date, time and genre,\n"
      "then its works, one a line.  A damaged byte shows as 〓.\n"
      "With --image or --text, share one work instead: the last, or the Nth with\n"
      "--index (the file's first work is 1).\n"
      "\n"
      "      --since=DATE  only the games from DATE (YYYY-MM-DD) on\n"
      "      --image=FILE  write the work as the game shows it, as a PNG picture\n"
      "      --text        print the work as text to share: 「WORK」（GENRE）\n"
      "      --index=N     the work to share, counted from the file's first\n"
      "  -h, --help        display this help and exit\n"
      "\n"
      "Exit status: 0 on success, 1 when the file cannot be read, 2 on a usage error.\n",
      "使い方: nuerata works [オプション]... [ファイル]\n"
      "ファイル（指定しなければ、ゲームが作品を書くいまのフォルダの rata.txt）に\n"
      "保存した作品を UTF-8 で表示します。ゲームごとに日付、時刻、ジャンル、\n"
      "続いてその作品を一行に一つ。壊れたバイトは 〓 と出ます。\n"
      "--image か --text を付けると、作品を一つ共有します。最後の作品か、--index で\n"
      "選んだ N 番目の作品です（ファイルの最初の作品が 1）。\n"
      "\n"
      "      --since=DATE  DATE（YYYY-MM-DD）からのゲームだけ\n"
      "      --image=FILE  作品をゲームが見せるとおりに PNG の画像に書く\n"
      "      --text        作品を共有するテキストで表示する: 「作品」（ジャンル）\n"
      "      --index=N     共有する作品の、ファイルの最初から数えた番号\n"
      "  -h, --help        この説明を表示して終わる\n"
      "\n"
      "終了ステータス: うまくいけば 0、ファイルが読めなければ 1、使い方の誤りなら 2。\n"}},
    {"tools.cannot_be_read", {"cannot be read", "読めません"}},
    // The standard output could not be written (a full disk), told after the command's name as
    // coreutils tell it.
    {"output.write_error",
     {"{command}: write error: {reason}\n", "{command}: 書き込みエラー: {reason}\n"}},
    {"output.write_error_no_reason", {"{command}: write error\n", "{command}: 書き込みエラー\n"}},
    {"tools.not_a_regular_file", {"not a regular file", "通常のファイルではありません"}},
    {"tools.read_error", {"{reason} after {bytes} bytes", "{reason}（{bytes} バイトの後）"}},
    {"import.not_a_card_data_file_name",
     {"{file} is no card data file name: the game lists files ending in .dat",
      "{file} はカードデータファイルの名前ではありません："
      "ゲームが一覧に出すのは .dat で終わるファイルです"}},
    {"import.same_file",
     {"{source} and {output} are the same file", "{source} と {output} は同じファイルです"}},
    {"import.source_too_large",
     {"reading stopped after {read} bytes: the game reads {limit} bytes of a card data file, and "
      "this source is larger",
      "{read} バイトで読むのをやめました："
      "ゲームが読むのはカードデータファイルの {limit} バイトで、このソースはそれより大きいです"}},
    {"import.not_converted", {"not converted", "変換しませんでした"}},
    {"works.since_with_sharing",
     {"--since lists works; it shares none", "--since は作品を一覧にするもので、共有はしません"}},
    {"works.invalid_date",
     {"invalid date {date} (give it as YYYY-MM-DD)", "正しくない日付 {date}（YYYY-MM-DD の形で）"}},
    {"works.reading_stopped",
     {"reading stopped after {limit} bytes: the works after them are not listed",
      "{limit} バイトで読むのをやめました：その後の作品は一覧に出ません"}},
    {"works.index_without_sharing",
     {"--index chooses the work for --image or --text",
      "--index は --image か --text の作品を選ぶものです"}},
    {"works.image_needs_a_name", {"--image needs a file name", "--image にはファイル名が要ります"}},
    {"works.invalid_work_number",
     {"invalid work number {number} (the first work is 1)",
      "正しくない作品の番号 {number}（最初の作品が 1）"}},
    {"works.too_large_to_share",
     {"larger than {limit} bytes: too large to pick a work from",
      "{limit} バイトより大きいファイルです：作品を選ぶには大きすぎます"}},
    {"works.picture_not_encoded",
     {"the picture cannot be encoded as PNG", "画像を PNG にできません"}},
    {"works.no_saved_work", {"no saved work", "保存した作品がありません"}},
    {"works.no_such_work_of_one",
     {"no work {number}: the file holds {count} work",
      "作品 {number} はありません：ファイルにある作品は {count} つです"}},
    {"works.no_such_work",
     {"no work {number}: the file holds {count} works",
      "作品 {number} はありません：ファイルにある作品は {count} つです"}},

    // What keeps a deck source from becoming a card data file.
    {"import.not_utf8",
     {"byte {byte} is not UTF-8: a deck source is UTF-8 text",
      "バイト {byte} は UTF-8 ではありません：デッキの原稿は UTF-8 です"}},
    {"import.no_shift_jis_code",
     {"{character} has no Shift-JIS code", "{character} には Shift-JIS の符号がありません"}},
};

}  // namespace nuerata
