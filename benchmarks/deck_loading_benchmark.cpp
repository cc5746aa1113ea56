// Loading a Shift-JIS deck of a mebibyte, thirty times what the text pool holds: the file is
// opened as the game opens it (the whole read once for the encoding) and loaded into the tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "carddata/card_loader.hpp"
#include "carddata/data_file.hpp"
#include "hosts/headless/headless_host.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

// Cards of about sixty bytes, kana in them, to the read limit.
std::string mebibyte_deck() {
    std::string deck = "genr\r\n\x82\xa0\x82\xa2\r\ndraw\r\n6\r\nconj\r\n\x82\xaa\r\ncard\r\n";
    for (int i = 0; deck.size() + 64 < DATA_READ_LIMIT; ++i) {
        deck += "\x82\xa0\x82\xa2\x82\xa4 " + std::to_string(i) +
                ",\x82\xa6\x82\xa8 phrase of the card/2 with a break\r\n";
    }
    return deck;
}

void BM_LoadMebibyteDeck(benchmark::State& state) {
    HeadlessMachine m;
    m.directory.put("big.dat", mebibyte_deck());
    int cards = 0;
    for (auto _ : state) {
        reset_tables();
        std::unique_ptr<TextFile> file = open_data_file("big.dat");
        benchmark::DoNotOptimize(load_card_data(obtain_text_pool(), *file, LoadMode::full));
        file->close();
        cards = Deck.deck_count;
    }
    state.counters["cards"] = cards;
    reset_tables();
}
BENCHMARK(BM_LoadMebibyteDeck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuerata
