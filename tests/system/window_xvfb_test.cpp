// The game in a window of a private X server (Xvfb): keys typed with xdotool as real presses
// and releases, the window read back and compared, pixel for pixel, with the frame the pixel
// display draws of the same screen in a headless game given the same keys.  Every card of the
// deck looks the same, so the screens do not depend on the deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/window/frame_layout.hpp"
#include "services/cell_text/share_text.hpp"
#include "services/pixels/pixel_display.hpp"
#include "services/pixels/work_picture.hpp"
#include "support/audio_samples.hpp"
#include "support/deck_file.hpp"
#include "support/files.hpp"
#include "support/game_fixture.hpp"
#include "support/pixel_art.hpp"
#include "support/placed_frame.hpp"
#include "support/png_reading.hpp"
#include "support/process.hpp"
#include "support/tmux.hpp"
#include "support/window_game.hpp"
#include "support/xvfb.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::animals_deck;
using testing_support::BackgroundProgram;
using testing_support::Capture;
using testing_support::CommandResult;
using testing_support::DeckFile;
using testing_support::Decks;
using testing_support::HeadlessGame;
using testing_support::nuerata_program;
using testing_support::past_the_date;
using testing_support::play_headless;
using testing_support::poll_until;
using testing_support::ProgramWindow;
using testing_support::read_file;
using testing_support::shows_frame;
using testing_support::TemporaryFolder;
using testing_support::VirtualDisplay;
using testing_support::write_capture;
using testing_support::write_file;

// The palette indices of a capture of the frame at 1x, or none when it shows another colour.
std::optional<std::vector<uint8_t>> palette_indices(const Capture& capture) {
    if (capture.width != FRAME_WIDTH || capture.height != FRAME_HEIGHT) {
        return std::nullopt;
    }
    std::vector<uint8_t> indices;
    for (const uint32_t pixel : capture.pixels) {
        const auto colour =
            std::find(PALETTE.begin(), PALETTE.end(),
                      Rgb{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                          static_cast<uint8_t>(pixel)});
        if (colour == PALETTE.end()) {
            return std::nullopt;
        }
        indices.push_back(static_cast<uint8_t>(colour - PALETTE.begin()));
    }
    return indices;
}

// The hash of a golden frame of the pixel display, its file's first line.
std::string golden_hash(const std::string& name) {
    const std::string text =
        read_file(testing_support::source_folder() / "tests/pixel_frames" / (name + ".txt"));
    return text.substr(0, text.find('\n'));
}

class WindowGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            ASSERT_EQ(testing_support::run({"sh", "-c", std::string("command -v ") + tool}).status,
                      0)
                << tool << " is missing: scripts/install-deps installs it";
        }
    }

    void put_deck(const std::string& name, const DeckFile& deck) {
        decks_[name] = deck;
        write_file(cards_ / name, deck.bytes());
    }

    // Starts `nuerata options...` in the cards' folder on a new display of `width` x `height`
    // and finds its window, given the keyboard.  The beeper plays into a file.
    void start(const std::vector<std::string>& options, int width = 1280, int height = 1024) {
        window_.reset();  // a game started before goes, with its display
        game_.reset();
        display_ = std::make_unique<VirtualDisplay>(width, height);
        ASSERT_TRUE(display_->started()) << "Xvfb did not start";
        std::vector<std::string> command = {nuerata_program()};
        command.insert(command.end(), options.begin(), options.end());
        game_ = std::make_unique<BackgroundProgram>(
            command, cards_,
            std::vector<std::string>{"DISPLAY=" + display_->name(), "WAYLAND_DISPLAY",
                                     "WAYLAND_SOCKET", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=disk",
                                     "SDL_DISKAUDIOFILE=" + sound_file().string()});
        ASSERT_TRUE(game_->started());
        window_ = std::make_unique<ProgramWindow>(*display_, game_->pid());
        ASSERT_TRUE(window_->found()) << "no window; the game said: " << game_->errors();
        ASSERT_TRUE(window_->focus()) << "the game said: " << game_->errors();
    }

    ProgramWindow& window() { return *window_; }
    BackgroundProgram& game() { return *game_; }
    fs::path sound_file() const { return base_ / "sound.raw"; }
    std::string saved_works() const { return read_file(cards_ / "rata.txt"); }
    // Starts a game in a window and saves a work; rata.txt then, or empty when it was not saved.
    std::string start_and_save_a_work() {
        put_deck("animals.dat", animals_deck());
        start({"--window", "--mute"});
        window().keys({"Return", "Return", "Return", "s"});
        const bool saved = poll_until([&] {
            const std::string bytes = saved_works();
            return std::count(bytes.begin(), bytes.end(), '\n') >= 4;
        });
        return saved ? saved_works() : std::string();
    }

    // Waits until the window shows what a headless game shows after `keys`.  When it does not,
    // both pictures are written into the build folder to be looked at.
    ::testing::AssertionResult shows_screen_after(const std::vector<Keystroke>& keys,
                                                  const std::string& name) {
        const HeadlessGame expected = play_headless(decks_, keys);
        Capture shown;
        if (poll_until([&] {
                shown = window().capture();
                return shows_frame(shown, expected.frame);
            })) {
            return ::testing::AssertionSuccess();
        }
        testing_support::write_ppm(expected.frame, failed_frames() / (name + "-expected.ppm"));
        return failure_showing(shown, name);
    }

    // Waits until the window, at 1x, shows the golden frame `name` of the pixel display.
    ::testing::AssertionResult shows_golden_frame(const std::string& name) {
        const std::string expected = golden_hash(name);
        Capture shown;
        if (poll_until([&] {
                shown = window().capture();
                const std::optional<std::vector<uint8_t>> indices = palette_indices(shown);
                char hash[32] = "";
                if (indices) {
                    std::snprintf(hash, sizeof hash, "frame %016llx",
                                  static_cast<unsigned long long>(
                                      testing_support::frame_hash(indices->data())));
                }
                return hash == expected;
            })) {
            return ::testing::AssertionSuccess();
        }
        return failure_showing(shown, name) << " (the golden " << expected << ")";
    }

    static fs::path failed_frames() {
        const fs::path folder = testing_support::build_folder() / "tests/window-frames";
        fs::create_directories(folder);
        return folder;
    }
    static ::testing::AssertionResult failure_showing(const Capture& shown,
                                                      const std::string& name) {
        write_capture(shown, failed_frames() / (name + "-window.ppm"));
        return ::testing::AssertionFailure() << "the window does not show the " << name
                                             << " screen; what it shows is in " << failed_frames();
    }

    TemporaryFolder folder_{"nuerata-window"};
    fs::path base_ = folder_.path();
    fs::path cards_ = base_ / "cards";
    Decks decks_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<BackgroundProgram> game_;
    std::unique_ptr<ProgramWindow> window_;

    void SetUp() override { fs::create_directory(cards_); }
};

TEST_F(WindowGame, PlaysAWholeGameWithRealKeyPressesAndReleases) {
    put_deck("animals.dat", animals_deck());
    start({"--window"});
    EXPECT_EQ(window().title(), "ヌエラタ");
    const Capture first = window().capture();
    EXPECT_EQ(first.width, 2 * FRAME_WIDTH) << "twice the frame fits the screen";
    EXPECT_EQ(first.height, 2 * FRAME_HEIGHT);

    std::vector<Keystroke> keys;
    ASSERT_TRUE(shows_screen_after(keys, "chooser"));
    window().keys({"Return"});
    keys.push_back(return_key());
    ASSERT_TRUE(shows_screen_after(keys, "round"));

    // The second phrase, then the first connector with SHIFT held across RETURN: the symbol row.
    window().keys({"Down", "Return"});
    keys.insert(keys.end(), {down_key(), return_key()});
    ASSERT_TRUE(shows_screen_after(keys, "connectors"));
    window().key_down("shift");
    window().keys({"Return"});
    window().key_up("shift");
    keys.push_back(return_key(true));
    ASSERT_TRUE(shows_screen_after(keys, "symbols"));

    // ！, saved; Z typed ahead during the recording banner deals the next round.
    window().keys({"Right", "Return", "s", "z"});
    keys.insert(keys.end(), {right_key(), return_key(), s_key(), z_key()});
    ASSERT_TRUE(shows_screen_after(keys, "second-round"));

    // ESC at the start of a round offers to quit; y quits.
    window().keys({"Escape"});
    keys.push_back(esc_key());
    ASSERT_TRUE(shows_screen_after(keys, "quit"));
    window().keys({"y"});
    keys.push_back(char_key('y'));
    EXPECT_EQ(game().wait(), 0) << game().errors();

    const std::string expected = play_headless(decks_, keys).saved_works;
    EXPECT_EQ(past_the_date(saved_works()), past_the_date(expected));
    // The clicks were heard on the sound output.
    EXPECT_FALSE(
        testing_support::find_bursts(testing_support::read_samples(sound_file()), 48000).empty());
}

// The picture F12 saved, as the title bar names it: "ヌエラタ - 保存しました: FILE" and what
// follows the file's name.
std::optional<fs::path> shared_file(const std::string& title) {
    const std::string saved = "ヌエラタ - 保存しました: ";
    const std::size_t end = title.find(".png");
    if (title.rfind(saved, 0) != 0 || end == std::string::npos) {
        return std::nullopt;
    }
    return fs::path(title.substr(saved.size(), end + 4 - saved.size()));
}

// F12: without a work, the screen's picture; with one, the work's, pixel for pixel the pictures
// drawn natively, and its share text on the clipboard.  Neither the saved works nor the screen
// change, and the title bar names the file until the next key.
TEST_F(WindowGame, F12SavesThePictureInTheFolderAndCopiesTheText) {
    ASSERT_EQ(testing_support::run({"sh", "-c", "command -v xclip"}).status, 0)
        << "xclip is missing: scripts/install-deps test installs it";
    put_deck("animals.dat", animals_deck());
    start({"--window", "--mute"});
    std::vector<Keystroke> keys;
    ASSERT_TRUE(shows_screen_after(keys, "chooser"));

    const auto share = [&]() -> std::optional<fs::path> {
        const std::string old_title = window().title();
        window().keys({"F12"});
        std::optional<fs::path> file;
        poll_until([&] {
            file = shared_file(window().title());
            return file && window().title() != old_title;
        });
        return file;
    };
    const std::optional<fs::path> screen_file = share();
    ASSERT_TRUE(screen_file) << window().title();
    EXPECT_EQ(screen_file->parent_path(), fs::weakly_canonical(cards_));
    const std::optional<Picture> screen = testing_support::read_png(*screen_file);
    ASSERT_TRUE(screen);
    const Picture native_screen =
        draw_screen_picture(play_headless(decks_, keys).frame, SHARE_PICTURE_SCALE);
    EXPECT_EQ(screen->width, native_screen.width);
    EXPECT_TRUE(screen->rgba == native_screen.rgba);

    // A phrase makes a work; the first key gives the title back.
    window().keys({"Return", "Down", "Return"});
    keys.insert(keys.end(), {return_key(), down_key(), return_key()});
    ASSERT_TRUE(shows_screen_after(keys, "connectors"));
    EXPECT_EQ(window().title(), "ヌエラタ");
    const HeadlessGame expected = play_headless(decks_, keys);
    ASSERT_FALSE(expected.work.empty());

    const std::optional<fs::path> work_file = share();
    ASSERT_TRUE(work_file) << window().title();
    EXPECT_NE(*work_file, *screen_file);
    EXPECT_NE(window().title().find("クリップボード"), std::string::npos) << window().title();
    const std::optional<Picture> work = testing_support::read_png(*work_file);
    ASSERT_TRUE(work);
    // The date of the picture is the day in the file's name: nuerata-2026-12-20-090501.png.
    const std::string date = work_file->filename().string().substr(8, 10);
    const Picture native_work =
        draw_work_picture({expected.work, expected.genre, date}, SHARE_PICTURE_SCALE);
    EXPECT_EQ(work->height, native_work.height);
    EXPECT_TRUE(work->rgba == native_work.rgba);

    testing_support::RunOptions on_display;
    on_display.environment = {"DISPLAY=" + display_->name()};
    const CommandResult clipboard =
        testing_support::run({"xclip", "-o", "-selection", "clipboard"}, on_display);
    EXPECT_EQ(clipboard.status, 0) << clipboard.errors;
    EXPECT_EQ(clipboard.output, share_text(expected.work, expected.genre));

    ASSERT_TRUE(shows_screen_after(keys, "connectors-after-sharing"));
    EXPECT_EQ(past_the_date(saved_works()), past_the_date(expected.saved_works));
}

TEST_F(WindowGame, OnceTheFrameIsThePixelDisplaysFramePixelForPixel) {
    put_deck("animals.dat", animals_deck());
    start({"--window", "--mute"}, 1024, 768);
    std::vector<Keystroke> keys;
    ASSERT_TRUE(shows_screen_after(keys, "chooser-1x"));
    const Capture first = window().capture();
    EXPECT_EQ(first.width, FRAME_WIDTH) << "twice the frame does not fit the screen";
    EXPECT_EQ(first.height, FRAME_HEIGHT);

    window().keys({"Return", "Escape"});
    keys.insert(keys.end(), {return_key(), esc_key()});
    ASSERT_TRUE(shows_screen_after(keys, "quit-1x"));

    // Resized, the frame takes the room it has, with black bars beside it; at a whole scale
    // where that fills nearly all of it.
    ASSERT_TRUE(window().resize(1000, 700));
    ASSERT_TRUE(shows_screen_after(keys, "quit-letterboxed"));
    ASSERT_TRUE(window().resize(700, 420));
    ASSERT_TRUE(shows_screen_after(keys, "quit-at-1"));

    window().keys({"y"});
    EXPECT_EQ(game().wait(), 0) << game().errors();
    EXPECT_FALSE(fs::exists(sound_file())) << "muted, the game opens no sound output";
}

// The golden frames of the pixel display's own tests, with the same decks, seed and keys.
TEST_F(WindowGame, ShowsThePixelDisplaysGoldenFrames) {
    for (const auto& [name, deck] : testing_support::golden_frame_decks()) {
        put_deck(name, deck);
    }
    const std::string seed = std::to_string(testing_support::FIXTURE_SEED);
    start({"--window", "--mute", "--seed", seed}, 1024, 768);
    ASSERT_TRUE(shows_golden_frame("chooser"));
    window().keys({"Down", "Return", "Escape"});
    ASSERT_TRUE(shows_golden_frame("quit"));
    window().keys({"y"});
    EXPECT_EQ(game().wait(), 0) << game().errors();

    start({"--window", "--mute", "--seed", seed}, 1024, 768);
    // The second phrase of card 2, whose card turns blue; the first connector; card 1.
    window().keys({"Down", "Return", "Right", "Down", "Return", "Return", "Left"});
    ASSERT_TRUE(shows_golden_frame("round"));
}

TEST_F(WindowGame, AHeldKeyRepeats) {
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat", "f.dat"}) {
        put_deck(name, animals_deck());
    }
    start({"--window", "--mute"});
    ASSERT_TRUE(shows_screen_after({}, "chooser-of-six"));
    window().set_key_repeat(250, 100);
    window().key_down("Down");
    // Held, DOWN moves on by itself past the second file.
    std::vector<PixelDisplay> moved;
    for (int steps = 2; steps < 6; ++steps) {
        moved.push_back(play_headless(decks_, std::vector<Keystroke>(steps, down_key())).frame);
    }
    const bool repeated = poll_until([&] {
        const Capture shown = window().capture();
        return std::any_of(moved.begin(), moved.end(),
                           [&](const PixelDisplay& frame) { return shows_frame(shown, frame); });
    });
    window().key_up("Down");
    EXPECT_TRUE(repeated);
}

TEST_F(WindowGame, ClosingTheWindowEndsTheGameAndKeepsTheSavedWorks) {
    const std::string saved = start_and_save_a_work();
    ASSERT_FALSE(saved.empty());
    window().request_close();
    EXPECT_EQ(game().wait(), 0) << game().errors();
    EXPECT_EQ(saved_works(), saved);
}

// Another client destroying the window ends the game as closing it does, not by Xlib's handler
// of errors.
TEST_F(WindowGame, AWindowDestroyedByAnotherClientEndsTheGameAsClosingIt) {
    const std::string saved = start_and_save_a_work();
    ASSERT_FALSE(saved.empty());
    window().destroy();
    EXPECT_EQ(game().wait(), 0) << game().errors();
    EXPECT_EQ(game().errors().find("X Error"), std::string::npos) << game().errors();
    EXPECT_EQ(saved_works(), saved);
}

TEST_F(WindowGame, WithoutATerminalTheGameOpensAWindow) {
    put_deck("animals.dat", animals_deck());
    start({"--mute"});  // standard input /dev/null, the output a file
    EXPECT_EQ(window().title(), "ヌエラタ");
    ASSERT_TRUE(shows_screen_after({}, "chooser-without-terminal"));
    window().request_close();
    EXPECT_EQ(game().wait(), 0) << game().errors();
    EXPECT_EQ(read_file(cards_ / "output.txt"), "");
}

}  // namespace
}  // namespace nuerata
