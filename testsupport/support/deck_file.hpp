// Card data files for tests, and the deck the tests on real terminals play.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nuerata::testing_support {

// A card data file in the real format, from UTF-8 parts.
struct DeckFile {
    std::string genre = "暮らし";
    int deal_size = 4;
    bool symbols = true;
    std::vector<std::string> connectors = {"が", "を", "無し", "空白"};
    std::vector<std::string> cards;

    // `count` cards "札N-1,札N-2" (N from `first`).
    static std::vector<std::string> numbered_cards(int count, int first = 1);
    std::string bytes() const;
};

// Ten cards "ねこ,いぬ" in the genre 動物: a deck whose every card looks the same, so that a
// game on a real terminal shows the same phrases whatever the deal.
DeckFile animals_deck();

// The card files, by name, of the games whose screens the pixel display keeps as golden frames
// (tests/pixel_frames): a daily-life deck of eight cards with half-width katakana, and a deck
// of six-card deals.
std::vector<std::pair<std::string, DeckFile>> golden_frame_decks();

}  // namespace nuerata::testing_support
