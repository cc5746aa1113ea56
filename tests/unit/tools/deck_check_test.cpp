// The deck checker: each thing the game would cut, drop or show otherwise than written is found
// once, with its line, in the compiler's words; a clean deck gives nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "carddata/data_file.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"
#include "tools/deck_check.hpp"

namespace nuerata {
namespace {

using testing_support::dos_file;
using testing_support::sjis;

// A clean deck of six cards, four dealt a round; cards and other lines are added or replaced
// by the cases.  Its lines 1-9 are the settings and connectors, the cards from line 11.
std::vector<std::string> clean_deck(std::vector<std::string> cards = {}) {
    std::vector<std::string> lines = {"genr", "おやつ", "draw", "4",  "code",
                                      "on",   "conj",   "無し", "が", "card"};
    // An empty list stands for the default cards, so this function cannot build a deck without
    // cards. Six is the least that a deal of four accepts without a finding.
    if (cards.empty()) {
        cards = {"ホットケーキ,ふわふわの/2ホットケーキ",
                 "プリン,固めのプリン",
                 "ドーナツ,穴",
                 "せんべい,ぬれせんべい",
                 "麦茶,冷えた麦茶",
                 "おやつの時間,三時になる"};
    }
    lines.insert(lines.end(), cards.begin(), cards.end());
    return lines;
}

// Every line, the last one included, ends in LF alone. The CR LF form of the same deck comes from
// dos_file.
std::string utf8_file(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> findings_of(const std::string& bytes, const std::string& name = "t.dat") {
    MemoryDirectory directory;
    directory.put(name, bytes);
    const std::optional<std::vector<Finding>> findings =
        check_card_file(directory, name, Language::english);
    EXPECT_TRUE(findings.has_value());
    std::vector<std::string> texts;
    for (const Finding& finding : findings.value_or(std::vector<Finding>{})) {
        texts.push_back(format_finding(name, finding, Language::english));
    }
    return texts;
}

// `count` cards "a1,b1", "a2,b2", ...
std::vector<std::string> many_cards(int count) {
    std::vector<std::string> cards;
    for (int i = 1; i <= count; ++i) {
        cards.push_back("a" + std::to_string(i) + ",b" + std::to_string(i));
    }
    return cards;
}

// `bytes` is the whole file as stored, already in its encoding, and `findings` every line
// expected, in order.
struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> findings;
};

void expect_findings(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The lists are compared whole, so a finding too many or in another order fails a case
        // just as a missing one does.
        EXPECT_EQ(findings_of(c.bytes), c.findings) << c.what;
    }
}

TEST(DeckCheck, CleanDecksPrintNothing) {
    EXPECT_EQ(findings_of(utf8_file(clean_deck())), std::vector<std::string>{});
    EXPECT_EQ(findings_of(dos_file(clean_deck())), std::vector<std::string>{});
    EXPECT_EQ(findings_of("\xEF\xBB\xBF" + utf8_file(clean_deck())), std::vector<std::string>{});
    // Empty lines between sections are lines outside any section, which nobody sees.
    std::vector<std::string> spaced = clean_deck();
    // The later position is filled first, because an insertion at 2 would shift the lines after
    // it. Both places follow a section that takes a single content line; among the connectors an
    // empty line would itself be a connector.
    spaced.insert(spaced.begin() + 6, "");
    spaced.insert(spaced.begin() + 2, "");
    EXPECT_EQ(findings_of(utf8_file(spaced)), std::vector<std::string>{});
}

TEST(DeckCheck, TheGenreTheDealAndEnoughCards) {
    std::vector<std::string> genre_second = clean_deck();
    // Keyword and content are swapped as pairs, so each section stays intact and only their order
    // changes.
    std::swap(genre_second[0], genre_second[2]);
    std::swap(genre_second[1], genre_second[3]);
    std::vector<std::string> no_genre = clean_deck();
    no_genre.erase(no_genre.begin(), no_genre.begin() + 2);
    std::vector<std::string> genre_last = no_genre;
    genre_last.push_back("genr");
    std::vector<std::string> no_draw = clean_deck();
    no_draw.erase(no_draw.begin() + 2, no_draw.begin() + 4);
    std::vector<std::string> deal_three = clean_deck();
    deal_three[3] = "3";
    // Seven cards would do for a deal of four, which needs six, but are one short for a deal of
    // eight.
    std::vector<std::string> deal_eight = clean_deck(many_cards(7));
    deal_eight[3] = "8";
    std::vector<std::string> wide_genre = clean_deck();
    // A full-width character takes two columns. These eight take 16, too many for the header's 12
    // but within the file list's 18, so only the header is named; the eleven characters of the
    // next genre take 22 and pass both.
    wide_genre[1] = "午後三時のおやつ";
    std::vector<std::string> wider_genre = clean_deck();
    wider_genre[1] = "午後三時のおやつの時間";
    expect_findings({
        {"the genre after the deal size",
         utf8_file(genre_second),
         {"t.dat:1: warning: the file does not begin with its genre section \"genr\": as the "
          "second file of a mixed game (混合) its second line is taken as its genre"}},
        {"no genre",
         utf8_file(no_genre),
         {"t.dat: error: no genre (ジャンル) section \"genr\": the file list shows this file as "
          "カードデータではありません and it cannot be chosen"}},
        {"a genre section at the end",
         utf8_file(genre_last),
         {"t.dat:15: error: the genre section \"genr\" ends the file: the genre is empty"}},
        {"no deal size",
         utf8_file(no_draw),
         {"t.dat: warning: no deal size section \"draw\": the game deals 4 cards a round"}},
        {"a deal size below four",
         utf8_file(deal_three),
         {"t.dat:4: error: deal size 3 is outside 4-8: the game deals 4 cards a round"}},
        {"fewer cards than a deal of eight",
         utf8_file(deal_eight),
         {"t.dat: error: 7 cards, and a round needs 8: the game ends before the first deal"}},
        {"fewer than six cards",
         utf8_file(clean_deck(many_cards(5))),
         {"t.dat: error: 5 cards, and a round needs 6: the game ends before the first deal"}},
        {"a genre wider than the header",
         utf8_file(wide_genre),
         {"t.dat:2: warning: genre (ジャンル) 「午後三時のおやつ」 is 16 columns wide, and the "
          "header has 12"}},
        {"a genre wider than the file list",
         utf8_file(wider_genre),
         {"t.dat:2: warning: genre (ジャンル) 「午後三時のおやつの時間」 is 22 columns wide, "
          "and the header has 12 and the file list 18"}},
    });
}

TEST(DeckCheck, LinesTheLoaderReadsOtherwiseThanWritten) {
    std::vector<std::string> long_card = clean_deck();
    // The line has 60 + 1 + 69 = 130 bytes. Its phrases also exceed what a card keeps, but the
    // split of the line is the only finding expected.
    long_card.push_back(std::string(60, 'x') + "," + std::string(69, 'y'));
    std::vector<std::string> long_connector = clean_deck();
    // The limit counts the line end, so 118 bytes of text are the most that stay in one line. With
    // 119 the line end is the 120th byte.
    long_connector.insert(long_connector.begin() + 9, std::string(119, 'z'));
    std::vector<std::string> keyword_as_content = clean_deck();
    keyword_as_content.erase(keyword_as_content.begin() + 4, keyword_as_content.begin() + 6);
    keyword_as_content.insert(keyword_as_content.begin() + 4, "code");
    std::vector<std::string> empty_connector = clean_deck();
    // The empty line goes between the two connectors, where it counts as content.
    empty_connector.insert(empty_connector.begin() + 8, "");
    std::vector<std::string> wide_connector = clean_deck();
    wide_connector.insert(wide_connector.begin() + 9, "それから");
    expect_findings({
        {"a card line of 130 bytes",
         utf8_file(long_card),
         {"t.dat:17: error: this line has 130 bytes in Shift-JIS, and the game reads lines of "
          "at most 119 with the line end: it becomes two cards"}},
        {"a connector line of 119 bytes, its line end the 120th",
         utf8_file(long_connector),
         {"t.dat:10: error: this line has 119 bytes in Shift-JIS, and the game reads lines of "
          "at most 119 with the line end: it becomes two connectors"}},
        {"a keyword line right after a keyword line",
         utf8_file(keyword_as_content),
         {"t.dat: warning: no connectors (つなぎ): the phrases of a work cannot be joined",
          "t.dat:6: warning: \"conj\" right after a keyword line is read as the symbols switch, "
          "not as a keyword: the line after a keyword line is always its section's content"}},
        {"an empty connector line",
         utf8_file(empty_connector),
         {"t.dat:9: warning: an empty line among the connectors is a connector that adds "
          "nothing"}},
        {"a connector wider than the panel",
         utf8_file(wide_connector),
         {"t.dat:10: warning: connector (つなぎ) 「それから」 is 8 columns wide, and the panel "
          "has 6: the rest wraps onto the next row"}},
    });
}

TEST(DeckCheck, WhatTheTablesHaveNoRoomFor) {
    std::vector<std::string> sixty_one = clean_deck();
    std::vector<std::string> connectors;
    for (int i = 1; i <= 59; ++i) {  // and the deck's own two
        connectors.push_back("c" + std::to_string(i));
    }
    sixty_one.insert(sixty_one.begin() + 9, connectors.begin(), connectors.end());
    // Cards of 99 bytes and the line end take 100 bytes of the pool each, and the connectors
    // eight: 344 fit the 34,464 bytes, as each needs a terminator's room after it.
    const std::string wide_card = std::string(19, 'p') + "," + std::string(19, 'q') + "," +
                                  std::string(19, 'r') + "," + std::string(19, 's') + "," +
                                  std::string(19, 't');
    expect_findings({
        {"2,001 cards",
         utf8_file(clean_deck(many_cards(2001))),
         {"t.dat:2011: error: the deck holds 2,000 cards: this card is left out"}},
        {"61 connectors",
         utf8_file(sixty_one),
         {"t.dat:68: error: the connector list holds 60 connectors: this one is left out"}},
        {"text beyond the pool",
         utf8_file(clean_deck(std::vector<std::string>(350, wide_card))),
         {"t.dat:355: error: the text pool of 34,464 bytes is full: this line and the 5 after "
          "it are left out"}},
    });
}

TEST(DeckCheck, PhrasesAndCardsAsTheBoxesShowThem) {
    auto with_card = [](const std::string& card) {
        std::vector<std::string> lines = clean_deck();
        lines.push_back(card);
        return utf8_file(lines);
    };
    std::vector<std::string> eight_a_round = clean_deck(many_cards(8));
    eight_a_round[3] = "8";
    eight_a_round.push_back("はちみつとバター,a");
    // A continuation's width includes its indent: 9 blanks and the 12 columns of ホットケーキ make 21.
    // The phrase of 25 characters is cut to 22 first, which leaves 10 after its mark, so the limit
    // of 12 there is not reported as well. Five phrases of 20 and four commas make 104 characters,
    // and the last four are lost. Three phrases with a mark take two rows each, six in a box of
    // five.
    expect_findings({
        {"a phrase wider than the box",
         with_card("ふわふわのホットケーキ,a"),
         {"t.dat:17: warning: phrase 「ふわふわのホットケーキ」 takes 22 columns, and the "
          "card box has 20"}},
        {"a continuation moved past the box",
         with_card("ふわふわの/9ホットケーキ,a"),
         {"t.dat:17: warning: phrase 「ふわふわの/9ホットケーキ」 takes 21 columns, and the "
          "card box has 20"}},
        {"a phrase wider than overlapping boxes",
         utf8_file(eight_a_round),
         {"t.dat:19: warning: phrase 「はちみつとバター」 takes 16 columns, and the card "
          "boxes, overlapping when 7 or 8 cards are dealt, show 14"}},
        {"a sixth phrase",
         with_card("a,b,c,d,e,f"),
         {"t.dat:17: error: a card holds 5 phrases: 「f」 is dropped"}},
        {"a sixth and a seventh phrase",
         with_card("a,b,c,d,e,f,g"),
         {"t.dat:17: error: a card holds 5 phrases: 「f」 and the 1 after it are dropped"}},
        {"a phrase of 25 characters",
         with_card("abcdefghij/0klmnopqrstuvw,a"),
         {"t.dat:17: error: phrase 「abcdefghij/0klmnopqrstuvw」 has 25 characters, and a card "
          "keeps 22: 「abcdefghij/0klmnopqrst」"}},
        {"a card line of 104 characters",
         with_card(std::string(20, 'a') + "," + std::string(20, 'b') + "," + std::string(20, 'c') +
                   "," + std::string(20, 'd') + "," + std::string(20, 'e')),
         {"t.dat:17: error: the card has 104 characters, and the game reads the first 100: "
          "「eeee」 is lost"}},
        {"three line-break marks",
         with_card("あ/1い,う/1え,お/1か"),
         {"t.dat:17: warning: the card takes 6 rows with its line-break marks, and the box has "
          "5"}},
        {"a long continuation",
         with_card("a/0bcdefghijklmn,a"),
         {"t.dat:17: error: the work keeps 12 characters after the line-break mark of "
          "「a/0bcdefghijklmn」, which has 13 there"}},
        {"a slash without a digit",
         with_card("プリン/です,a"),
         {"t.dat:17: warning: \"/\" in 「プリン/です」 is not followed by a digit: a line-break "
          "mark is \"/\" and the digit of its indent"}},
    });
}

// Slips the game takes without a word: keywords compared byte for byte, a symbols switch read
// by its first three bytes, and separators that are ASCII only.
TEST(DeckCheck, SlipsOfANewcomer) {
    auto with_line = [](std::size_t at, const std::string& line) {
        std::vector<std::string> lines = clean_deck();
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return utf8_file(lines);
    };
    auto with_card = [](const std::string& card) {
        std::vector<std::string> lines = clean_deck();
        lines.push_back(card);
        return utf8_file(lines);
    };
    auto with_symbols_switch = [](const std::string& value) {
        std::vector<std::string> lines = clean_deck();
        lines[5] = value;
        return utf8_file(lines);
    };
    std::vector<std::string> capital_conj = clean_deck();
    capital_conj[6] = "CONJ";
    expect_findings({
        {"a capitalised keyword among the cards is a card",
         with_line(11, "Card"),
         {"t.dat:12:1: error: unknown keyword, did you mean `card`?"}},
        {"a keyword in capitals outside any section: its connectors are lost with it",
         utf8_file(capital_conj),
         {"t.dat: warning: no connectors (つなぎ): the phrases of a work cannot be joined",
          "t.dat:7:1: error: unknown keyword, did you mean `conj`?"}},
        {"a longer word, as a keyword line may be, and blanks after it",
         with_line(11, "Genre  "),
         {"t.dat:12:1: error: unknown keyword, did you mean `genr`?"}},
        {"a card that begins with a keyword's letters is a card", with_card("Card,カード"), {}},
        {"a word that is no keyword", with_line(11, "Cart"), {}},
        {"a symbols switch in capitals",
         with_symbols_switch("OFF"),
         {"t.dat:6:1: warning: symbols stay on: only `off` in lower case turns them off"}},
        {"a symbols switch with a capital",
         with_symbols_switch("Off"),
         {"t.dat:6:1: warning: symbols stay on: only `off` in lower case turns them off"}},
        {"a symbols switch in lower case", with_symbols_switch("off"), {}},
        {"a card that begins with \"Off\" is no switch", with_card("Offside,a"), {}},
        {"full-width commas between phrases",
         with_card("プリン，固め，b"),
         {"t.dat:17:4: warning: a full-width comma 「，」 separates no phrases: the separator is "
          "the ASCII comma \",\""}},
        {"a full-width slash before a digit",
         with_card("ふわ／２ケーキ,a"),
         {"t.dat:17:3: warning: a full-width slash 「／」 is no line-break mark: the mark is the "
          "ASCII \"/\" and a digit"}},
        {"a full-width slash between words", with_card("甘い／辛い,a"), {}},
        {"a full-width comma in a connector is its text", with_line(9, "，"), {}},
        {"ideographic commas between phrases, and no other",
         with_card("プリン、固め、b"),
         {"t.dat:17:4: warning: 「、」 separates no phrases, and this card has no other "
          "separator: use a half-width comma \",\" between phrases"}},
        {"an ideographic comma in a phrase of its own", with_card("雨の日、傘をさす,a"), {}},
        {"an ideographic comma in a connector is its text", with_line(9, "、"), {}},
    });
}

// Each finding is told in Japanese too, with the same line, column and severity.
TEST(DeckCheck, FindingsInJapanese) {
    std::vector<std::string> lines = clean_deck();
    lines[5] = "OFF";
    lines.push_back("プリン，固めのプリン,a,b,c,d,e");
    MemoryDirectory directory;
    directory.put("t.dat", utf8_file(lines));
    const std::vector<Finding> findings =
        check_card_file(directory, "t.dat", Language::japanese).value();
    const std::vector<Finding> in_english =
        check_card_file(directory, "t.dat", Language::english).value();
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].message,
              "記号は使えるままです：記号を使えなくするのは小文字の `off` だけです");
    EXPECT_EQ(findings[1].message, "カードに入る句は 5 つです：「e」は落ちます");
    EXPECT_EQ(findings[2].message,
              "全角のカンマ「，」は句を区切りません：区切りは半角のカンマ「,」です");
    ASSERT_EQ(in_english.size(), findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].line, in_english[i].line);
        EXPECT_EQ(findings[i].column, in_english[i].column);
        EXPECT_EQ(findings[i].severity, in_english[i].severity);
    }
}

TEST(DeckCheck, BytesTheScreenCannotShow) {
    // Takes bytes and not text, because a broken byte under test has to reach the file as it is
    // and would not survive a conversion from UTF-8. The line end is CR LF to match dos_file.
    auto sjis_with_card = [](const std::string& card_bytes) {
        return dos_file(clean_deck()) + card_bytes + "\r\n";
    };
    auto sjis_with_connector = [](const std::string& connector_bytes) {
        std::string bytes = dos_file(clean_deck());
        const std::string cards = "card\r\n";
        return bytes.insert(bytes.find(cards), connector_bytes + "\r\n");
    };
    // For characters Shift-JIS has no code for, which only a UTF-8 file can contain, and for stray
    // bytes within UTF-8.
    auto utf8_with_card = [](const std::string& card) {
        std::vector<std::string> lines = clean_deck();
        lines.push_back(card);
        return utf8_file(lines);
    };
    std::vector<std::string> ignored_line = clean_deck();
    // Index 4 is just after the deal size, where the section is complete and the line belongs to
    // none. Its control bytes are never shown, so no finding is expected.
    ignored_line.insert(ignored_line.begin() + 4, "\x01あ\x02");  // outside any section
    // A line with several control bytes gets one finding at the first, with the number of the
    // others. A single 0xFF in a UTF-8 file makes all of it read as Shift-JIS, yet only that byte
    // is reported, not each garbled character. An end-of-file mark is a finding only when text
    // follows it, since otherwise nothing is lost.
    expect_findings({
        {"a tab",
         sjis_with_card(sjis("あ") + "\t" + sjis("い,う")),
         {"t.dat:17:2: error: control byte 0x09, which the game reads as a blank"}},
        {"three control bytes",
         utf8_with_card("あ\x1B[1m,い\x7F"),
         {"t.dat:17:2: error: control byte 0x1B, which the game reads as a blank (and 1 more in "
          "this line)"}},
        {"a NUL byte",
         sjis_with_card(sjis("あ") + std::string(1, '\0') + sjis("い,う")),
         {"t.dat:17:2: error: a NUL byte, which the game reads as a blank"}},
        {"a byte outside Shift-JIS",
         sjis_with_card(sjis("あ") + "\xFF" + sjis(",い")),
         {"t.dat:17:2: error: byte 0xFF is no Shift-JIS character"}},
        {"a pair that is no character",
         sjis_with_card(sjis("あ,い") + "\xEB\x40"),
         {"t.dat:17:4: error: bytes 0xEB 0x40 are no Shift-JIS character"}},
        {"half a character at the line's end",
         sjis_with_connector(sjis("から") + "\x82"),
         {"t.dat:10:3: error: byte 0x82 begins a Shift-JIS character that has no second "
          "byte: the game leaves it out"}},
        {"a character Shift-JIS lacks",
         utf8_with_card("笑顔😀,é"),
         {"t.dat:17:3: error: 「😀」 (U+1F600) has no Shift-JIS code: the game shows 〓",
          "t.dat:17:5: error: 「é」 (U+00E9) has no Shift-JIS code: the game shows 〓"}},
        {"bad bytes where nothing is shown", utf8_file(ignored_line), {}},
        {"UTF-8 but for one byte",
         utf8_with_card("ね\xFFこ,い"),
         {"t.dat:17:2: error: byte 0xFF is not UTF-8, so the whole file is read as Shift-JIS "
          "and its text comes out garbled (文字化け)"}},
        {"an end-of-file mark before the last card",
         utf8_file(clean_deck()) + "\x1A" + "ケーキ,ショートケーキ\n",
         {"t.dat:17:1: error: an end-of-file mark (Ctrl-Z): the game reads nothing after it"}},
        {"an end-of-file mark at the end, as DOS editors write it",
         dos_file(clean_deck()) + "\x1A",
         {}},
    });
}

// A file longer than the game reads: what comes after the first mebibyte is never loaded.
TEST(DeckCheck, TextPastTheReadLimit) {
    // Line ends of LF alone, so that the file's bytes are the bytes text mode reads.
    const std::string deck = sjis(utf8_file(clean_deck()));
    const std::string padding_line = std::string(99, 'x') + "\n";  // outside any section
    // A second symbols section ends the list of cards. Without it each padding line would be read
    // as another card and bring findings of its own.
    std::string bytes = deck + "code\non\n";
    // The 16 lines of the clean deck and the two just added.
    const std::size_t lines_before = 18;
    const std::size_t padding_lines = (DATA_READ_LIMIT - bytes.size()) / padding_line.size() + 1;
    for (std::size_t i = 0; i < padding_lines; ++i) {
        bytes += padding_line;
    }
    const std::string limit_line = std::to_string(lines_before + padding_lines);
    // A card behind the limit changes nothing in the result, as the checker reports the cut and
    // not what was lost. The last case keeps one byte less than the limit and adds a line end, so
    // the file has exactly as many bytes as are read and nothing is cut.
    expect_findings({
        {"the limit in the padding",
         bytes,
         {"t.dat:" + limit_line +
          ": error: the game reads the first 1,048,576 bytes of a file, which end in this line: "
          "it reads nothing after them"}},
        {"a card after the limit",
         bytes + sjis("card\nねこ,いぬ\n"),
         {"t.dat:" + limit_line +
          ": error: the game reads the first 1,048,576 bytes of a file, which end in this line: "
          "it reads nothing after them"}},
        {"exactly the limit", bytes.substr(0, DATA_READ_LIMIT - 1) + "\n", {}},
    });
}

// The file list shows a UTF-8 or Shift-JIS name in 18 columns and leaves out any other name.
TEST(DeckCheck, NamesTheFileListCannotShow) {
    const std::string never_listed =
        ": error: the file list cannot show this name, which is neither UTF-8 nor Shift-JIS or "
        "holds a control character: this file is never listed";
    const std::string long_sjis_name =
        "\x82\xA8\x82\xE2\x82\xC2\x82\xCC\x8E\x9E\x8A\xD4\x82\xC5\x82\xB7.dat";
    struct NameCase {
        std::string name;
        std::vector<std::string> findings;
    };
    const NameCase cases[] = {
        {"afternoon-tea.dat", {}},
        {"おやつ.dat", {}},
        {"\x82\xA8\x82\xE2\x82\xC2.dat", {}},  // おやつ.dat in Shift-JIS
        {"afternoon-snack-time.dat",
         {"afternoon-snack-time.dat: warning: the file list shows 18 columns of a file name (a "
          "full-width character takes two), and \"afternoon-snack-time.dat\" takes 24"}},
        // おやつの時間です.dat in Shift-JIS, named in the message as UTF-8
        {long_sjis_name,
         {long_sjis_name +
          ": warning: the file list shows 18 columns of a file name (a full-width character takes "
          "two), and \"おやつの時間です.dat\" takes 20"}},
        {"tab\t.dat", {"tab\t.dat" + never_listed}},
        {"\x80\xFF.dat", {"\x80\xFF.dat" + never_listed}},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(findings_of(utf8_file(clean_deck()), c.name), c.findings) << c.name;
    }
}

TEST(DeckCheck, FindingsAsACompilerWritesThem) {
    const Language english = Language::english;
    EXPECT_EQ(format_finding("a.dat", {3, 7, Severity::error, "m"}, english),
              "a.dat:3:7: error: m");
    EXPECT_EQ(format_finding("a.dat", {3, 0, Severity::warning, "m"}, english),
              "a.dat:3: warning: m");
    EXPECT_EQ(format_finding("a.dat", {0, 0, Severity::error, "m"}, english), "a.dat: error: m");
    EXPECT_EQ(format_finding("a.dat", {3, 0, Severity::warning, "m"}, Language::japanese),
              "a.dat:3: 注意: m");
}

TEST(DeckCheck, LeavesTheTablesAsTheyWere) {
    reset_tables();
    findings_of(utf8_file(clean_deck()));
    EXPECT_EQ(Deck.deck_count, 0);
    EXPECT_EQ(TextPool.bytes, nullptr);
    MemoryDirectory directory;
    EXPECT_FALSE(check_card_file(directory, "missing.dat", Language::english).has_value());
}

}  // namespace
}  // namespace nuerata
