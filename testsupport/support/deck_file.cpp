/*
 * Builds card files line by line and supplies ready-made decks. The decks are plain values that
 * differ from the defaults only where set, and they become a file's bytes only in bytes().
 */
#include "support/deck_file.hpp"

#include "support/sjis_file.hpp"

namespace nuerata::testing_support {

std::vector<std::string> DeckFile::numbered_cards(int count, int first) {
    std::vector<std::string> cards;
    for (int n = first; n < first + count; ++n) {
        // Card 3 becomes "札3-1,札3-2", so a phrase on the screen tells its card and its place
        // there.
        cards.push_back("札" + std::to_string(n) + "-1,札" + std::to_string(n) + "-2");
    }
    return cards;
}

std::string DeckFile::bytes() const {
    // Keywords and values alternate until "conj", whose connectors run up to the "card" line; the
    // cards then run to the end.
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

std::vector<std::pair<std::string, DeckFile>> golden_frame_decks() {
    // Keeps the default genre and deals of four.
    DeckFile daily;
    daily.cards = {"朝ごはん,ﾊﾟﾝを焼く,卵をゆでる", "洗濯物,干したシャツ,にわか雨",
                   "散歩,川沿いの道,犬に会う",      "昼寝,ソファで,夢を見る",
                   "買い物,安売りの野菜,重い袋",    "夕焼け,赤い空,カラスが鳴く",
                   "読書,古い文庫本,栞をはさむ",    "夜ふかし,月を見る,眠れない"};
    DeckFile journey;
    journey.genre = "剣と魔法";
    journey.deal_size = 6;
    journey.cards = DeckFile::numbered_cards(8);
    return {{"kurashi.dat", daily}, {"bouken.dat", journey}};
}

}  // namespace nuerata::testing_support
