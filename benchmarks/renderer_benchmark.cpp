// What the terminal host sends, and how long it takes: one keystroke's change of a real game
// screen (DOWN moves the highlight to the next phrase of a card) and the whole screen (at start,
// after a resize or a resume).  The screens come from the game itself on the headless host.
#include <benchmark/benchmark.h>

#include <string>

#include "game_screens.hpp"
#include "hosts/terminal/renderer.hpp"

namespace nuerata {
namespace {

AmbiguousWidth width_of(const benchmark::State& state) {
    return state.range(0) == 0 ? AmbiguousWidth::narrow : AmbiguousWidth::wide;
}

void keystroke_change(benchmark::State& state) {
    Renderer renderer(width_of(state));
    std::string out;
    renderer.render(game_screens().before, out);
    std::size_t bytes = 0;
    bool down = true;
    for (auto _ : state) {
        out.clear();
        renderer.render(down ? game_screens().after : game_screens().before, out);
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
        renderer.render(game_screens().before, out);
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
    renderer.render(game_screens().before, out);
    for (auto _ : state) {
        out.clear();
        renderer.render(game_screens().before, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(unchanged_screen)->ArgName("wide")->Arg(0);

}  // namespace
}  // namespace nuerata
