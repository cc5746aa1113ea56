// What the terminal host sends, and what it costs, on the screens of a real game: the game runs
// on the headless host with the sample deck kurashi, and the renderer presents its screen
// where the terminal host does (at each wait for a key, and each pause longer than a click's).
//
//   keystrokes      bytes per key over a fixed script of moves, beside the least any drawing of
//                   the changed cells can send (their UTF-8, for each run of them the cheapest
//                   cursor move, for each change of style the shortest attribute change) and
//                   beside ncurses drawing the same frames, as ratios
//   unchanged       a present of a screen that did not change
//   full_screen     the whole screen (at start, after a resize or a resume)
//   long_game       CPU time per key over a long scripted game, renders and bytes per key
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/terminal/renderer.hpp"
#include "ncurses_screen.hpp"
#include "support/files.hpp"
#include "support/sample_decks.hpp"

namespace nuerata {
namespace {

std::string sample_deck() {
    const std::string bytes =
        testing_support::read_file(testing_support::built_deck_folder() / "kurashi.dat");
    if (bytes.empty()) {
        std::fputs("the sample decks are not built\n", stderr);
        std::exit(1);
    }
    return bytes;
}

// The moves of the script: the file is chosen, then cards and phrases are browsed, phrases
// and connectors chosen and taken back.
std::vector<Keystroke> move_cycle() {
    return {down_key(), down_key(),  right_key(),  down_key(),   up_key(),     right_key(),
            down_key(), left_key(),  return_key(), down_key(),   down_key(),   up_key(),
            esc_key(),  right_key(), down_key(),   return_key(), return_key(), down_key(),
            esc_key(),  esc_key(),   left_key(),   up_key()};
}

std::vector<Keystroke> key_script(std::size_t keys) {
    const std::vector<Keystroke> cycle = move_cycle();
    std::vector<Keystroke> script = {return_key()};
    while (script.size() < keys) {
        script.push_back(cycle[(script.size() - 1) % cycle.size()]);
    }
    return script;
}

// The headless host, presenting its screen to a renderer where the terminal host does.
class PresentingHost : public Host {
  public:
    PresentingHost(HeadlessHost& inner, const TextScreen& screen, Renderer& renderer)
        : inner_(inner), screen_(screen), renderer_(renderer) {}

    void wait_for_keystroke() override {
        present();
        inner_.wait_for_keystroke();
    }
    DateTime local_time() override { return inner_.local_time(); }
    int64_t calendar_seconds() override { return inner_.calendar_seconds(); }
    double clock_ms() override { return inner_.clock_ms(); }
    void wait_until(double deadline_ms) override { inner_.wait_until(deadline_ms); }
    void present() override {
        out_.clear();
        renderer_.render(screen_, out_);
        ++renders;
        bytes += out_.size();
    }

    std::size_t renders = 0;
    std::size_t bytes = 0;

  private:
    HeadlessHost& inner_;
    const TextScreen& screen_;
    Renderer& renderer_;
    std::string out_;
};

struct Played {
    std::size_t renders = 0;
    std::size_t bytes = 0;
};

// Plays the script on a game whose screen `renderer` presents; collects the screen after each
// key into `frames` when given.
Played play(const std::vector<Keystroke>& script, Renderer& renderer,
            std::vector<TextScreen>* frames) {
    MemoryDirectory directory;
    directory.put("kurashi.dat", sample_deck());
    Console console;
    HeadlessHost headless(console);
    PresentingHost host(headless, console.screen, renderer);
    Machine machine(console, host, headless.sound(), directory);
    MachineScope scope(machine);
    for (const Keystroke& keystroke : script) {
        if (frames != nullptr) {
            headless.check([&] { frames->push_back(machine.screen); });
        }
        headless.type(keystroke);
    }
    if (frames != nullptr) {
        headless.check([&] { frames->push_back(machine.screen); });
    }
    try {
        run_game();
    } catch (const ScriptEnded&) {
    }
    return {host.renders, host.bytes};
}

// The screen after each key of the script, the chooser first.
const std::vector<TextScreen>& script_frames() {
    static const std::vector<TextScreen> frames = [] {
        std::vector<TextScreen> collected;
        Renderer renderer;
        play(key_script(200), renderer, &collected);
        return collected;
    }();
    return frames;
}

int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : 3;
}
// "CSI n X" with n left out when it is 1.
int control_bytes(int n) {
    return 3 + (n == 1 ? 0 : digits(n));
}
int along_row(int from, int to) {  // from 0: not known
    if (from == to) {
        return 0;
    }
    const int absolute = control_bytes(to);
    return from == 0 ? absolute : std::min(absolute, control_bytes(std::abs(to - from)));
}
int move_bytes(int from_column, int from_row, int column, int row) {
    if (from_row == row && from_column == column) {
        return 0;
    }
    int best = 3 + (row == 1 ? 0 : digits(row)) + (column == 1 ? 0 : 1 + digits(column));
    if (from_row == 0) {
        return best;
    }
    const int down =
        row == from_row ? 0 : std::min(control_bytes(row), control_bytes(std::abs(row - from_row)));
    best = std::min(best, down + along_row(from_column, column));
    if (row != from_row) {
        best = std::min(best, control_bytes(std::abs(row - from_row)) + along_row(1, column));
    }
    return best;
}
int attribute_bytes(int from, uint16_t to) {
    if (from == to) {
        return 0;
    }
    if (from < 0) {
        return static_cast<int>(style_sequence(to).size());
    }
    const bool colour = (from & 0x0F) != (to & 0x0F);
    const bool reverse = (from & 0x200) != (to & 0x200);
    const int reverse_bytes = (to & 0x200) != 0 ? 1 : 2;
    return 3 + (colour ? 2 : 0) + (reverse ? reverse_bytes : 0) + (colour && reverse ? 1 : 0);
}
// The least bytes that draw the cells of `next` that differ from `shown`: each character's
// UTF-8, the cheapest cursor move to the start of each run of changed characters and the
// shortest attribute change before each character whose style differs from the one before.
// The cursor's place and the style in force go on from one frame to the next.
int least_bytes(const TerminalFrame& shown, const TerminalFrame& next, int& column_at, int& row_at,
                int& style_at) {
    int bytes = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS;) {
            const std::size_t i = static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1);
            const int columns = column < SCREEN_COLUMNS && next[i + 1].length == 0 ? 2 : 1;
            if (next[i] != shown[i] || (columns == 2 && next[i + 1] != shown[i + 1])) {
                bytes += move_bytes(column_at, row_at, column, row);
                bytes += attribute_bytes(style_at, next[i].style) + next[i].length;
                style_at = next[i].style;
                row_at = row;
                column_at = column + columns <= SCREEN_COLUMNS ? column + columns : 0;
            }
            column += columns;
        }
    }
    return bytes;
}

// Draws `frame` whole into ncurses' screen; the bytes its refresh sends.
long draw_with_ncurses(NcursesScreen& curses, const TerminalFrame& frame) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const TerminalCell& cell =
                frame[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)];
            if (cell.length > 0) {
                curses.put(column, row, cell.text.data(), cell.length, (cell.style & 0x0F) == 1,
                           (cell.style & 0x200) != 0);
            }
        }
    }
    return curses.refresh();
}

void keystrokes(benchmark::State& state) {
    const std::vector<TextScreen>& frames = script_frames();
    const std::size_t keys = frames.size() - 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Renderer renderer;
        std::string out;
        renderer.render(frames[0], out);
        for (std::size_t k = 1; k < frames.size(); ++k) {
            out.clear();
            renderer.render(frames[k], out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    bytes /= static_cast<std::size_t>(state.iterations());

    // After the whole first frame the cursor waits in the last column of the last row.
    TerminalFrame shown = frame_of(frames[0], AmbiguousWidth::narrow);
    int least = 0;
    int column = 0, row = SCREEN_ROWS, style = shown.back().style;
    long ncurses = 0;
    {
        NcursesScreen curses;
        draw_with_ncurses(curses, shown);
        for (std::size_t k = 1; k < frames.size(); ++k) {
            const TerminalFrame next = frame_of(frames[k], AmbiguousWidth::narrow);
            least += least_bytes(shown, next, column, row, style);
            ncurses += draw_with_ncurses(curses, next);
            shown = next;
        }
    }
    const double per_key = 1.0 / static_cast<double>(keys);
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["bytes/key"] = static_cast<double>(bytes) * per_key;
    state.counters["least/key"] = least * per_key;
    state.counters["ncurses/key"] = static_cast<double>(ncurses) * per_key;
    state.counters["x least"] = static_cast<double>(bytes) / least;
    state.counters["ncurses x least"] = static_cast<double>(ncurses) / least;
}
BENCHMARK(keystrokes);

void unchanged(benchmark::State& state) {
    const TextScreen& screen = script_frames()[5];
    Renderer renderer;
    std::string out;
    renderer.render(screen, out);
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        renderer.render(screen, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(unchanged);

void full_screen(benchmark::State& state) {
    const TextScreen& screen = script_frames()[5];
    Renderer renderer(state.range(0) == 0 ? AmbiguousWidth::narrow : AmbiguousWidth::wide);
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        renderer.invalidate();
        renderer.render(screen, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(full_screen)->ArgName("wide")->Arg(0)->Arg(1);

void long_game(benchmark::State& state) {
    const std::vector<Keystroke> script = key_script(static_cast<std::size_t>(state.range(0)));
    Played played;
    for (auto _ : state) {
        Renderer renderer;
        played = play(script, renderer, nullptr);
    }
    const double keys = static_cast<double>(script.size());
    state.counters["per key"] = benchmark::Counter(
        keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["renders/key"] = static_cast<double>(played.renders) / keys;
    state.counters["bytes/key"] = static_cast<double>(played.bytes) / keys;
}
BENCHMARK(long_game)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuerata
