// Importing a UTF-8 deck source: Shift-JIS with CR LF line ends, byte for byte as the build's
// sample decks have always been, or errors naming each character Shift-JIS lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"
#include "tools/deck_import.hpp"

namespace nuerata {
namespace {

using testing_support::built_deck_folder;
using testing_support::deck_source_folder;
using testing_support::dos_file;
using testing_support::file_names_in;
using testing_support::read_file;

std::vector<std::string> formatted(const std::vector<Finding>& findings) {
    std::vector<std::string> texts;
    for (const Finding& finding : findings) {
        texts.push_back(format_finding("s.txt", finding, Language::english));
    }
    return texts;
}

TEST(DeckImport, MakesShiftJisWithDosLineEnds) {
    const std::string expected = dos_file({"genr", "おやつ", "card", "─┼─,～"});
    const char* sources[] = {
        "genr\nおやつ\ncard\n─┼─,～\n", "genr\r\nおやつ\r\ncard\r\n─┼─,～\r\n",
        "\xEF\xBB\xBFgenr\nおやつ\ncard\n─┼─,～\n",
        "genr\nおやつ\ncard\n─┼─,～",  // the last line without its line end
    };
    for (const char* source : sources) {
        const ImportedDeck deck = import_deck(source, Language::english);
        EXPECT_EQ(deck.card_file, expected) << testing::PrintToString(std::string(source));
        EXPECT_TRUE(deck.errors.empty());
    }
    EXPECT_EQ(import_deck("", Language::english).card_file, "");
}

TEST(DeckImport, NamesEveryCharacterWithoutAShiftJisCode) {
    const ImportedDeck deck =
        import_deck("\xEF\xBB\xBFgenr\nおやつ🍩\ncard\ncafé,crème\n", Language::english);
    EXPECT_EQ(deck.card_file, "");
    EXPECT_EQ(formatted(deck.errors),
              (std::vector<std::string>{"s.txt:2:4: error: 「🍩」 (U+1F369) has no Shift-JIS code",
                                        "s.txt:4:4: error: 「é」 (U+00E9) has no Shift-JIS code",
                                        "s.txt:4:8: error: 「è」 (U+00E8) has no Shift-JIS code"}));
}

TEST(DeckImport, RefusesASourceThatIsNotUtf8) {
    const ImportedDeck deck = import_deck(dos_file({"genr", "おやつ"}), Language::english);
    EXPECT_EQ(deck.card_file, "");
    EXPECT_EQ(formatted(deck.errors),
              (std::vector<std::string>{
                  "s.txt:2:1: error: byte 0x82 is not UTF-8: a deck source is UTF-8 text"}));
}

// The build converts the sample decks with `nuerata import`; before it, the C library's iconv
// did.  The test support still converts with iconv, line by line, so the two are compared.
TEST(DeckImport, GivesTheSampleDecksByteForByteAsIconvMadeThem) {
    const std::vector<std::string> sources = file_names_in(deck_source_folder(), ".txt");
    ASSERT_GE(sources.size(), 3u);
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        const std::string text = read_file(deck_source_folder() / source);
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        const ImportedDeck deck = import_deck(text, Language::english);
        EXPECT_TRUE(deck.errors.empty());
        EXPECT_EQ(deck.card_file, dos_file(lines));
        const std::string built = source.substr(0, source.size() - 4) + ".dat";
        EXPECT_EQ(read_file(built_deck_folder() / built), deck.card_file);
    }
}

}  // namespace
}  // namespace nuerata
