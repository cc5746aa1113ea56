// The game's sounds as a player hears them: build/nuerata plays a short game in a tmux pane with
// SDL's disk audio driver, which writes every sample to a file as it plays, in real time.  The
// file shows which keys clicked, how often and how each click sounded; muted, or without any
// sound device, the same game is silent and plays, saves and quits just the same.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/audio/beeper.hpp"
#include "support/audio_samples.hpp"
#include "support/deck_file.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/sjis_file.hpp"
#include "support/tmux.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::animals_deck;
using testing_support::Burst;
using testing_support::find_bursts;
using testing_support::nuerata_program;
using testing_support::PaneScreen;
using testing_support::poll_until;
using testing_support::read_file;
using testing_support::read_samples;
using testing_support::sjis;
using testing_support::TemporaryFolder;
using testing_support::Tmux;
using testing_support::write_file;

// A warning's clicks start 80 ms apart and a save's 100 ms: clicks closer than this belong to
// one key.  The test waits longer than this in silence after each key before the next one.
constexpr double kPauseMs = 140;
constexpr double kSettleMs = 200;

// The clicks of each key: bursts split where the silence between them is a pause.
std::vector<std::vector<Burst>> split_at_pauses(const std::vector<Burst>& bursts) {
    std::vector<std::vector<Burst>> keys;
    for (const Burst& burst : bursts) {
        if (keys.empty() ||
            burst.start_ms - (keys.back().back().start_ms + keys.back().back().length_ms) >
                kPauseMs) {
            keys.emplace_back();
        }
        keys.back().push_back(burst);
    }
    return keys;
}

// How the game is started.
struct Launch {
    const char* name;
    const char* driver;  // SDL's audio driver
    bool muted;          // --mute
    bool audible;        // whether the clicks reach the sample file
};

void PrintTo(const Launch& launch, std::ostream* out) {
    *out << launch.name;
}

// One key of the game: what shows that the game handled it, and the clicks it sounds.
struct Step {
    const char* name;
    std::vector<std::string> keys;
    std::function<bool()> handled;
    std::size_t clicks;
};

class GameSound : public ::testing::TestWithParam<Launch> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(testing_support::run({"tmux", "-V"}).status, 0)
            << "tmux is missing: scripts/install-deps installs it";
        sample_rate_ = disk_driver_rate();
        ASSERT_GT(sample_rate_, 0) << "SDL's disk audio driver does not open";
    }

    // The rate the beeper's device runs at on the disk driver, which the game's file has too.
    static int disk_driver_rate() {
        const TemporaryFolder scratch("nuerata-rate");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (scratch.path() / "samples.raw").c_str(), 1);
        const int rate = Beeper::open()->sample_rate();
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_AUDIODRIVER");
        return rate;
    }

    void SetUp() override {
        ASSERT_TRUE(testing_support::use_utf8_locale());
        fs::create_directory(cards_);
        write_file(cards_ / "animals.dat", animals_deck().bytes());
    }
    void TearDown() override { tmux_.reset(); }

    // Starts the game in the pane, its sound going to the sample file and its standard error
    // to a file of its own; the shell then prints the game's exit status and keeps the pane.
    void start_game(const Launch& launch) {
        const std::string command = std::string("env SDL_AUDIODRIVER=") + launch.driver +
                                    " SDL_DISKAUDIOFILE=" + samples_file().string() + " " +
                                    nuerata_program() + (launch.muted ? " --mute" : "") + " 2> " +
                                    errors_file().string() + "; echo \"exit status $?\"; exec cat";
        tmux_ = std::make_unique<Tmux>(cards_, command);
        ASSERT_TRUE(tmux_->started());
    }
    Tmux& pane() { return *tmux_; }

    fs::path samples_file() const { return base_ / "samples.raw"; }
    fs::path errors_file() const { return base_ / "stderr"; }
    std::string saved_works() const { return read_file(cards_ / "rata.txt"); }
    static std::string expected_work_line() { return sjis("　ねこが") + "\r\n"; }

    std::vector<Burst> bursts() const {
        return find_bursts(read_samples(samples_file()), sample_rate_);
    }

    // Waits until the sample file holds the clicks of `keys` keys and has been silent for a
    // while after the last of them, so that the next key's clicks stand apart.
    bool wait_for_clicks_of(std::size_t keys) {
        return poll_until(
            [&] {
                const std::vector<int16_t> samples = read_samples(samples_file());
                const std::vector<Burst> found = find_bursts(samples, sample_rate_);
                if (split_at_pauses(found).size() < keys || found.empty()) {
                    return false;
                }
                const double written_ms = static_cast<double>(samples.size()) * 1000.0 /
                                          static_cast<double>(sample_rate_);
                return written_ms - (found.back().start_ms + found.back().length_ms) >= kSettleMs;
            },
            std::chrono::seconds(30));
    }

    bool screen_shows(int column, int row, const std::string& text) {
        return pane().screen().shows(column, row, text);
    }

    // A short game: the file, a few cursor keys, a phrase taken back, a work saved, the next
    // round, then quitting.  Slot 0's box is at (9, 5), slot 1's at (41, 5), the work on row 22.
    std::vector<Step> short_game() {
        return {
            {"RETURN chooses the file", {"Enter"}, [&] { return screen_shows(34, 2, "   1"); }, 1},
            {"DOWN selects the second phrase",
             {"Down"},
             [&] {
                 const PaneScreen screen = pane().screen();
                 return screen.reversed(11, 8) && !screen.reversed(11, 7);
             },
             1},
            {"RIGHT moves to the second card",
             {"Right"},
             [&] {
                 const PaneScreen screen = pane().screen();
                 return screen.reversed(41, 6) && !screen.reversed(9, 6);
             },
             1},
            {"LEFT moves back to the first card",
             {"Left"},
             [&] {
                 const PaneScreen screen = pane().screen();
                 return screen.reversed(9, 6) && screen.reversed(11, 7);
             },
             1},
            {"RETURN picks a phrase", {"Enter"}, [&] { return screen_shows(9, 22, "ねこ"); }, 1},
            {"ESC takes the phrase back with a warning",
             {"Escape"},
             [&] {
                 const PaneScreen screen = pane().screen();
                 return screen.reversed(9, 6) && screen.shows(9, 22, "　　");
             },
             2},
            {"RETURN picks the phrase again",
             {"Enter"},
             [&] { return screen_shows(9, 22, "ねこ"); },
             1},
            {"RETURN picks a connector",
             {"Enter"},
             [&] { return screen_shows(9, 22, "ねこが"); },
             1},
            {"S saves the work",
             {"s"},
             [&] {
                 const std::string bytes = saved_works();
                 const std::string line = expected_work_line();
                 return bytes.size() > line.size() &&
                        bytes.compare(bytes.size() - line.size(), line.size(), line) == 0;
             },
             3},
            {"Z deals the next cards", {"z"}, [&] { return screen_shows(34, 2, "   2"); }, 1},
            {"ESC asks whether to quit",
             {"Escape"},
             [&] { return screen_shows(29, 9, "もうやめる？"); },
             0},
            {"y quits", {"y"}, [&] { return pane().screen().contains("exit status"); }, 0},
        };
    }

    TemporaryFolder folder_{"nuerata-sound"};
    fs::path base_ = folder_.path();
    fs::path cards_ = base_ / "cards";
    std::unique_ptr<Tmux> tmux_;
    static int sample_rate_;
};

int GameSound::sample_rate_ = 0;

TEST_P(GameSound, PlaysSavesAndQuitsAShortGame) {
    const Launch& launch = GetParam();
    start_game(launch);
    ASSERT_TRUE(pane().wait_for_text(15, 5, "ラタカードデータファイル")) << pane().screen().dump();
    if (launch.audible) {
        // The sound device opens while the game starts, and a click before it is open is not
        // heard: the first key waits for the driver's file to be there.
        ASSERT_TRUE(poll_until([&] { return fs::exists(samples_file()); }));
    }
    const std::vector<Step> steps = short_game();
    std::size_t clicking_keys = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pane().keys(step.keys);
        ASSERT_TRUE(poll_until(step.handled)) << pane().screen().dump();
        if (launch.audible && step.clicks > 0) {
            ++clicking_keys;
            EXPECT_TRUE(wait_for_clicks_of(clicking_keys));
        }
    }

    // The game ended well (its work saved, as the S step saw) and printed nothing but the line
    // of what it saved: no message from the sound library, none on the terminal before that.
    const PaneScreen screen = pane().screen();
    const std::string closing = "1 work saved in " + (fs::canonical(cards_) / "rata.txt").string();
    EXPECT_EQ(screen.row(1).rfind(closing, 0), 0u) << screen.dump();
    EXPECT_EQ(screen.row(2).rfind("exit status 0", 0), 0u) << screen.dump();
    EXPECT_EQ(read_file(errors_file()), "");

    const std::vector<Burst> heard = bursts();
    if (!launch.audible) {
        EXPECT_TRUE(heard.empty()) << heard.size() << " clicks sounded";
        return;
    }
    // Every click the game made reached the device, each a tone at 2,000 Hz.  How long each
    // lasts and how far apart they come is the device's pace on this machine, however loaded;
    // the beeper's own timing is its unit test's, on a clock of its own.
    std::size_t expected_clicks = 0;
    for (const Step& step : steps) {
        expected_clicks += step.clicks;
    }
    ASSERT_EQ(heard.size(), expected_clicks);
    for (const Burst& click : heard) {
        EXPECT_NEAR(click.hertz, 2000, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameSound,
    ::testing::Values(Launch{"DiskDriver", "disk", false, true},
                      Launch{"Muted", "disk", true, false},
                      // No such driver: SDL finds no sound output at all.
                      Launch{"WithoutASoundDevice", "none_such", false, false}),
    [](const ::testing::TestParamInfo<Launch>& launch) { return std::string(launch.param.name); });

}  // namespace
}  // namespace nuerata
