// What the pixel display draws, and how long it takes: one keystroke's change of a real game
// screen (DOWN moves the highlight to the next phrase of a card), the whole frame (at start or
// for a new texture), and a screen that did not change (a host presenting after every event).
#include <benchmark/benchmark.h>

#include "services/pixels/pixel_display.hpp"
#include "support/game_screens.hpp"

namespace nuerata {
namespace {

using testing_support::game_screens;

// The pixels a host uploads per update, on average.
void count_pixels(benchmark::State& state, double pixels) {
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

void keystroke_redraw(benchmark::State& state) {
    PixelDisplay display;
    display.update(game_screens().before);
    double pixels = 0;
    bool down = true;
    for (auto _ : state) {
        const PixelRect rect = display.update(down ? game_screens().after : game_screens().before);
        pixels += rect.width * rect.height;
        down = !down;
        benchmark::DoNotOptimize(display.pixels());
    }
    count_pixels(state, pixels);
}
BENCHMARK(keystroke_redraw);

void full_frame(benchmark::State& state) {
    PixelDisplay display;
    double pixels = 0;
    for (auto _ : state) {
        display.invalidate();
        const PixelRect rect = display.update(game_screens().before);
        pixels += rect.width * rect.height;
        benchmark::DoNotOptimize(display.pixels());
    }
    count_pixels(state, pixels);
}
BENCHMARK(full_frame);

void unchanged_screen(benchmark::State& state) {
    PixelDisplay display;
    display.update(game_screens().before);
    for (auto _ : state) {
        benchmark::DoNotOptimize(display.update(game_screens().before));
    }
}
BENCHMARK(unchanged_screen);

}  // namespace
}  // namespace nuerata
