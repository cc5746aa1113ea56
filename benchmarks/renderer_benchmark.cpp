// What the terminal host sends, and how long it takes: one keystroke's change of a real game
// screen (DOWN moves the highlight to the next phrase of a card) and the whole screen (at start,
// after a resize or a resume).  The screens come from the game itself on the headless host.
#include <benchmark/benchmark.h>

#include <string>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/terminal/renderer.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

struct GameScreens {
    TextScreen before;  // round 1 dealt, the first phrase of card 1 highlighted
    TextScreen after;   // the same after DOWN
};

GameScreens game_screens() {
    const std::string deck = std::string(
        "genr\r\nどうぶつ\r\ndraw\r\n6\r\ncode\r\non\r\nconj\r\nが\r\nを\r\nの\r\nと\r\n"
        "card\r\n"_sjis);
    std::string cards;
    for (int i = 0; i < 20; ++i) {
        cards += std::string("ねこがねている,いぬ/2はしる,とりのうた,うまとしか…\r\n"_sjis);
    }
    HeadlessMachine m;
    m.directory.put("animals.dat", deck + cards);
    GameScreens screens;
    m.host.type(return_key());
    m.host.check([&] { screens.before = m.machine.screen; });
    m.host.type(down_key());
    m.host.check([&] { screens.after = m.machine.screen; });
    try {
        run_game();
    } catch (const ScriptEnded&) {
    }
    return screens;
}

const GameScreens& screens() {
    static const GameScreens shared = game_screens();
    return shared;
}

AmbiguousWidth width_of(const benchmark::State& state) {
    return state.range(0) == 0 ? AmbiguousWidth::narrow : AmbiguousWidth::wide;
}

void keystroke_change(benchmark::State& state) {
    Renderer renderer(width_of(state));
    std::string out;
    renderer.render(screens().before, out);
    std::size_t bytes = 0;
    bool down = true;
    for (auto _ : state) {
        out.clear();
        renderer.render(down ? screens().after : screens().before, out);
        bytes += out.size();
        down = !down;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(keystroke_change)->ArgName("wide")->Arg(0)->Arg(1);

void full_screen(benchmark::State& state) {
    Renderer renderer(width_of(state));
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        renderer.invalidate();
        renderer.render(screens().before, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(full_screen)->ArgName("wide")->Arg(0)->Arg(1);

void unchanged_screen(benchmark::State& state) {
    Renderer renderer(width_of(state));
    std::string out;
    renderer.render(screens().before, out);
    for (auto _ : state) {
        out.clear();
        renderer.render(screens().before, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(unchanged_screen)->ArgName("wide")->Arg(0);

}  // namespace
}  // namespace nuerata
