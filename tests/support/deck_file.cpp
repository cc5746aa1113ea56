/*
 * Lays out a deck file for tests as keyword lines, each followed by its value or values, with the
 * cards last, and leaves the final encoding to dos_file.
 */
#include "support/deck_file.hpp"

#include "support/sjis_file.hpp"

namespace nuerata::testing_support {

// numbered_cards(2, 5) gives "札5-1,札5-2" and "札6-1,札6-2"; a count of zero or less gives no cards.
std::vector<std::string> DeckFile::numbered_cards(int count, int first) {
    std::vector<std::string> cards;
    for (int n = first; n < first + count; ++n) {
        cards.push_back("札" + std::to_string(n) + "-1,札" + std::to_string(n) + "-2");
    }
    return cards;
}

std::string DeckFile::bytes() const {
    std::vector<std::string> lines = {
        "genr", genre, "draw", std::to_string(deal_size), "code", symbols ? "on" : "off", "conj"};
    lines.insert(lines.end(), connectors.begin(), connectors.end());
    lines.push_back("card");
    lines.insert(lines.end(), cards.begin(), cards.end());
    return dos_file(lines);
}

DeckFile animals_deck() {
    DeckFile deck;
    deck.genre = "動物";
    deck.cards = std::vector<std::string>(10, "ねこ,いぬ");
    return deck;
}

}  // namespace nuerata::testing_support
