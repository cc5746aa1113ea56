// The catalogue of the program's words: every entry in every language with the same
// placeholders, the placeholders filled in, and the language a locale or a page names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "words/catalogue.hpp"

namespace nuerata {
namespace {

// The names of a text's placeholders in their order; "{" alone when a brace stands where no
// placeholder may ("{}", "{Name}", "a { b", "}").
std::vector<std::string> placeholders_of(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') {
            names.emplace_back("{");
        }
        if (text[at] != '{') {
            continue;
        }
        const std::size_t close = text.find('}', at);
        const std::string_view name = text.substr(at + 1, close - at - 1);
        const bool well_formed =
            close != std::string_view::npos && !name.empty() &&
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string_view::npos;
        names.emplace_back(well_formed ? std::string(name) : "{");
        at = well_formed ? close : at;
    }
    return names;
}

TEST(Catalogue, EveryEntryHasEveryLanguageWithTheSamePlaceholders) {
    std::set<std::string_view> keys;
    for (const CatalogueEntry& entry : CATALOGUE) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(keys.insert(entry.key).second) << "the key is there twice";
        const std::vector<std::string> placeholders = placeholders_of(entry.texts[0]);
        for (std::size_t language = 0; language < LANGUAGE_COUNT; ++language) {
            SCOPED_TRACE(LANGUAGE_CODES[language]);
            EXPECT_FALSE(entry.texts[language].empty());
            EXPECT_EQ(placeholders_of(entry.texts[language]), placeholders);
        }
        for (const std::string& name : placeholders) {
            EXPECT_NE(name, "{") << "a brace that is no placeholder";
        }
    }
}

TEST(Catalogue, LanguagesHaveCodesOfTheirOwn) {
    const std::set<std::string_view> codes(std::begin(LANGUAGE_CODES), std::end(LANGUAGE_CODES));
    EXPECT_EQ(codes.size(), LANGUAGE_COUNT);
    EXPECT_EQ(LANGUAGE_CODES[static_cast<std::size_t>(Language::english)], "en");
    EXPECT_EQ(LANGUAGE_CODES[static_cast<std::size_t>(Language::japanese)], "ja");
}

TEST(Catalogue, ValuesFillThePlaceholdersInTheirOrder) {
    EXPECT_EQ(words(Language::english, "usage.try_help", "nuerata check"),
              "Try 'nuerata check --help' for more information.\n");
    EXPECT_EQ(words(Language::japanese, "folder.no_decks", "'.'", "/g", "/s"),
              "nuerata: '.' にもゲームフォルダ /g にもカードデータファイル（*.dat）がありません。"
              "サンプルデッキ（/s）も見つかりません\n");
    // A value is put in as it is: what looks like a placeholder in it stays.
    EXPECT_EQ(words(Language::english, "closing.deck_ran_out_and_saved", "{saved}", "x"),
              "{saved} x");
    EXPECT_EQ(words(Language::english, "closing.deck_ran_out"), "The deck has run out.");
}

TEST(Catalogue, TheLanguageALocaleOrATagNames) {
    struct Case {
        std::string_view name;
        Language language;
    };
    const Case cases[] = {
        {"ja", Language::japanese},         {"ja_JP.UTF-8", Language::japanese},
        {"ja_JP@euro", Language::japanese}, {"ja-JP", Language::japanese},
        {"ja.UTF-8", Language::japanese},   {"jam", Language::english},
        {"jA", Language::english},          {"en_US.UTF-8", Language::english},
        {"C.UTF-8", Language::english},     {"", Language::english},
        {"fr_FR.UTF-8", Language::english},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language_of(c.name), c.language) << c.name;
    }
}

}  // namespace
}  // namespace nuerata
