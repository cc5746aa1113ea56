// Listing the saved works of a rata.txt: games with their date, time and genre, their works one
// a line, in UTF-8, whatever the file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_driver.hpp"
#include "support/game_fixture.hpp"
#include "support/sjis_file.hpp"
#include "tools/works_listing.hpp"

namespace nuerata {
namespace {

using testing_support::sjis;

// The header a game writes: the normal game's genre ends with its newline, so the full-width
// space after it starts the next line; the mixed game's genre list ends the line.
std::string normal_header(const std::string& when, const std::string& genre) {
    // The header ends with an open line, so the first work joins the full-width space and the
    // later ones begin bare. The lister has to take that space off: work("b") straight after a
    // header lists as "  b".
    return "\r\n" + when + "\r\n" + sjis("  ジャンル：" + genre) + "\r\n" + sjis("　");
}
// The first work starts a line of its own here, with no space to take off, while the full-width
// space inside the genre line has to stay in the listing.
std::string mixed_header(const std::string& when, const std::string& genres) {
    return "\r\n" + when + "\r\n" + sjis("  ジャンル：混合　" + genres) + "\r\n";
}
// Shift-JIS takes two bytes for each kana, so the substr(0, 3) of a work below keeps one whole
// character and the lead byte of the next.
std::string work(const std::string& text) {
    return sjis(text) + "\r\n";
}

TEST(WorksListing, GamesWithTheirWorks) {
    struct Case {
        const char* what;
        std::string file;
        std::string listing;
    };
    // An empty work and the line end that opens a header are the same bytes, so only what follows
    // tells them apart. After a normal header, two bare line ends at the end of the file are two
    // empty works, but one before a date line is no work at all.
    const Case cases[] = {
        {"an empty file", "", ""},
        {"a game without works", normal_header("2026-12-20  9:05:07", "おやつ"),
         "2026-12-20 09:05:07  おやつ\n"},
        {"a normal game and a mixed one",
         normal_header("2026-12-20  9:05:07", "おやつ") + work("プリンが固い") +
             work("麦茶を冷やす？　") + mixed_header("2026-12-21 23:59:00", "おやつ＋冒険") +
             work("剣がぬれせんべい"),
         "2026-12-20 09:05:07  おやつ\n"
         "  プリンが固い\n"
         "  麦茶を冷やす？　\n"
         "\n"
         "2026-12-21 23:59:00  混合　おやつ＋冒険\n"
         "  剣がぬれせんべい\n"},
        {"games that saved nothing, between others",
         normal_header("2026-1-2  3:04:05", "A") + normal_header("2026-1-2  3:10:00", "B") +
             work("b") + mixed_header("2026-1-3 10:00:00", "A＋B") +
             normal_header("2026-1-4 10:00:00", "C"),
         "2026-01-02 03:04:05  A\n\n2026-01-02 03:10:00  B\n  b\n\n"
         "2026-01-03 10:00:00  混合　A＋B\n\n2026-01-04 10:00:00  C\n"},
        {"empty works, saved as they are",
         normal_header("2026-1-2  3:04:05", "A") + work("") + work(""),
         "2026-01-02 03:04:05  A\n  \n  \n"},
        {"a Ctrl-Z mark written over, and one left at the end",
         "\x1A" + normal_header("2026-1-2  3:04:05", "A") + work("a") + "\x1A",
         "2026-01-02 03:04:05  A\n  a\n"},
        {"works before the first header, and LF alone",
         "old work\nanother\n" + normal_header("2026-1-2  3:04:05", "A") + "a\n",
         "  old work\n  another\n\n2026-01-02 03:04:05  A\n  a\n"},
        {"a file cut in the middle of a character",
         normal_header("2026-1-2  3:04:05", "A") + work("あい").substr(0, 3),
         "2026-01-02 03:04:05  A\n  あ〓\n"},
        {"damaged bytes and control bytes",
         normal_header("2026-1-2  3:04:05", "A") + "a\x1B[2Jb\x80\xFF" + sjis("う") + "\x07\r\n",
         "2026-01-02 03:04:05  A\n  a〓[2Jb〓〓う〓\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list_saved_works(c.file), c.listing) << c.what;
    }
}

TEST(WorksListing, SinceADate) {
    const std::string file = "early\r\n" + normal_header("2026-12-19 23:59:59", "A") + work("a") +
                             normal_header("2026-12-20  0:00:00", "B") + work("b") +
                             normal_header("2027-1-1  0:00:00", "C");
    // The date itself counts: midnight of the 20th is in, one second earlier is out. "early"
    // stands before the first header and has no date, so it goes too, and no blank line is left
    // ahead of the first game listed.
    EXPECT_EQ(list_saved_works(file, Date{2026, 12, 20}),
              "2026-12-20 00:00:00  B\n  b\n\n2027-01-01 00:00:00  C\n");
    EXPECT_EQ(list_saved_works(file, Date{2027, 1, 2}), "");
}

// The file arrives in pieces of any size, a CR LF or a character split between two of them.
TEST(WorksListing, PiecesOfAnySizeListAsTheWholeFile) {
    // A CR is part of a line end only when LF comes next. The one before Ctrl-Z and the one that
    // ends the file are therefore characters, each listed as 〓.
    const std::string file = "early\r\n" + normal_header("2026-12-19 23:59:59", "おやつ") +
                             work("プリンが固い") + "\r\x1A\n" + work("") +
                             mixed_header("2026-12-20  0:00:00", "甲　乙") + work("b") + "\r";
    const std::string whole = list_saved_works(file);
    // The loop compares against this listing, so it has to be right before the comparison means
    // anything.
    ASSERT_EQ(whole,
              "  early\n\n2026-12-19 23:59:59  おやつ\n  プリンが固い\n  〓\n  \n\n"
              "2026-12-20 00:00:00  混合　甲　乙\n  b\n  〓\n");
    // Size 1 parts every CR LF and every two-byte character; the larger sizes move the cuts to
    // other places.
    for (std::size_t size = 1; size <= 7; ++size) {
        std::string out;
        // An empty first argument sets no earliest date, so the undated "early" is listed as well.
        WorksLister lister({}, [&out](std::string_view text) { out += text; });
        for (std::size_t at = 0; at < file.size(); at += size) {
            lister.add(std::string_view(file).substr(at, size));
        }
        // Whether the last CR has an LF after it is known only once the input ends, so the listing
        // is complete only after this call.
        lister.finish();
        EXPECT_EQ(out, whole) << size;
    }
}

// A long file's listing leaves while the file is still read, in pieces of a bounded size.
TEST(WorksListing, LeavesInBoundedPiecesAsTheFileIsRead) {
    std::string file = normal_header("2026-12-20  9:05:07", "おやつ");
    for (int i = 0; i < 20000; ++i) {
        file += work("プリンが固い");
    }
    std::string out;
    std::size_t largest = 0;
    WorksLister lister({}, [&](std::string_view text) {
        out += text;
        largest = std::max(largest, text.size());
    });
    // The whole file goes in at once, so the bound on the pieces that leave cannot come from small
    // pieces arriving.
    lister.add(file);
    EXPECT_FALSE(out.empty()) << "nothing left before the end";
    lister.finish();
    EXPECT_EQ(out, list_saved_works(file));
    // The 64 bytes let a piece run a little past LISTING_PIECE; a work's line here takes 21 bytes
    // in UTF-8.
    EXPECT_LE(largest, WorksLister::LISTING_PIECE + 64);
}

// However long a line, the listing keeps a bounded part of it.
TEST(WorksListing, ALineLongerThanTheBoundIsCut) {
    const std::string file = mixed_header("2026-12-20  9:05:07", "A") +
                             std::string(WORKS_LINE_LIMIT * 3, 'x') + "\r\n" + work("next");
    // An "x" is one byte in Shift-JIS and in UTF-8, so the limit gives the same count in either.
    // The rest of the long line is dropped up to its line end, and "next" is still a work of its
    // own.
    EXPECT_EQ(list_saved_works(file), "2026-12-20 09:05:07  混合　A\n  " +
                                          std::string(WORKS_LINE_LIMIT, 'x') + "\n  next\n");
}

TEST(WorksListing, ParsesDates) {
    // The parentheses around Date keep the macro from taking the commas inside the braces as its
    // own.
    EXPECT_EQ(parse_date("2026-12-20"), (Date{2026, 12, 20}));
    EXPECT_EQ(parse_date("2026-1-5"), (Date{2026, 1, 5}));
    EXPECT_EQ(parse_date("2024-2-29"), (Date{2024, 2, 29}));
    EXPECT_EQ(parse_date("2000-02-29"), (Date{2000, 2, 29}));
    // 1900 is no leap year though 2000 is: a century needs to divide by 400.
    for (const char* bad : {"", "2026-13-01", "2026-12-32", "2026-12", "2026/12/20", "20261220",
                            "2026-12-20x", "-2026-1-1", "2026-02-29", "2026-02-30", "1900-2-29",
                            "2026-04-31", "2026-0-10", "2026-1-0"}) {
        EXPECT_FALSE(parse_date(bad).has_value()) << bad;
    }
}

// What the game itself writes lists as the game played it.
class WorksOfARealGame : public testing_support::GameFixture {};

TEST_F(WorksOfARealGame, ListsTheSavedWork) {
    testing_support::DeckFile deck;
    deck.cards = testing_support::DeckFile::numbered_cards(6);
    put_deck("a.dat", deck);
    std::string phrase;
    type(return_key());
    // The deal decides which phrase comes first, so it is read between the keys, while the round
    // is on the table, and kept for the expected listing.
    check([&] { phrase = testing_support::utf8_of(DealSlot[0].phrases[0]); });
    type(return_key());  // the first card's first phrase
    type(return_key());  // the first connector, が
    // Saving twice writes the same work twice, and the listing keeps both.
    type(s_key());
    type(s_key());
    type(esc_key());
    type(esc_key());
    type(esc_key());
    type(char_key('y'));
    run_game();
    // A key left over would mean the game ended before the script did.
    EXPECT_EQ(m.host.keys_left(), 0u);
    EXPECT_EQ(list_saved_works(m.directory.bytes("rata.txt")),
              "2026-12-20 09:05:07  暮らし\n  " + phrase + "が\n  " + phrase + "が\n");
}

}  // namespace
}  // namespace nuerata
