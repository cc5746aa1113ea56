// The Windows program (nuerata.exe of the Windows build) in wine, in a window of a private X
// server, against the Linux program in the same kind of window: the same keys, typed with
// xdotool as real presses and releases, give the same frames pixel for pixel and the same saved
// works, byte for byte past the date, as the headless game; the folder it is given is named in
// Japanese on its command line, and rata.txt is there already.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/keyboard.hpp"
#include "support/audio_samples.hpp"
#include "support/deck_file.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "support/tmux.hpp"
#include "support/window_game.hpp"
#include "support/xvfb.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::BackgroundProgram;
using testing_support::Capture;
using testing_support::Decks;
using testing_support::past_the_date;
using testing_support::play_headless;
using testing_support::poll_until;
using testing_support::ProgramWindow;
using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::VirtualDisplay;
using testing_support::write_file;

const std::string BOUKEN = "冒険";
const std::string OLD_WORKS = "\r\n1999/12/31 23:59:59\r\nold works\r\n";

// How a program plays its clicks.
enum class SoundOutput {
    sdl_disk_file,   // SDL's disk driver, into sound.raw beside the game's folder
    system_default,  // the system's own: on Windows WASAPI, to wine's ALSA output
};

// One program playing in its window on a display of its own, in `base`/冒険, which it is given
// on its command line.
class PlayedWindow {
  public:
    PlayedWindow(std::vector<std::string> command, const fs::path& base, const Decks& decks,
                 std::vector<std::string> environment,
                 SoundOutput sound = SoundOutput::sdl_disk_file)
        : cards_(base / BOUKEN), sound_(base / "sound.raw"), display_(1280, 1024) {
        fs::create_directories(cards_);
        for (const auto& [name, deck] : decks) {
            write_file(cards_ / name, deck.bytes());
        }
        write_file(cards_ / "rata.txt", OLD_WORKS);
        command.push_back(BOUKEN);
        environment.insert(environment.end(), {"DISPLAY=" + display_.name(), "WAYLAND_DISPLAY",
                                               "WAYLAND_SOCKET", "SDL_VIDEODRIVER"});
        if (sound == SoundOutput::sdl_disk_file) {
            environment.insert(environment.end(),
                               {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound_.string()});
        } else {
            environment.push_back("SDL_AUDIODRIVER");
        }
        if (display_.started()) {
            program_ = std::make_unique<BackgroundProgram>(command, base, environment);
            window_ = std::make_unique<ProgramWindow>(display_, program_->pid());
        }
    }

    // Whether the window is there and has the keyboard; what the program said when it is not.
    ::testing::AssertionResult ready() {
        if (!display_.started()) {
            return ::testing::AssertionFailure() << "Xvfb did not start";
        }
        if (!window_->found() || !window_->focus()) {
            return ::testing::AssertionFailure() << "no window: " << program_->errors();
        }
        return ::testing::AssertionSuccess();
    }

    ProgramWindow& window() { return *window_; }
    BackgroundProgram& program() { return *program_; }
    std::string saved_works() const { return read_file(cards_ / "rata.txt"); }
    std::vector<testing_support::Burst> clicks() const {
        return testing_support::find_bursts(testing_support::read_samples(sound_), 48000);
    }

  private:
    fs::path cards_;
    fs::path sound_;
    VirtualDisplay display_;
    std::unique_ptr<BackgroundProgram> program_;
    std::unique_ptr<ProgramWindow> window_;
};

const std::vector<std::string> WINE_ENVIRONMENT = {
    "WINEPREFIX=" NUERATA_WINE_PREFIX, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};

// The samples of a WAV file that ALSA's file plugin writes (and may still be writing), as
// 16-bit mono; its rate in `rate`.
std::vector<int16_t> wav_samples(const fs::path& file, int& rate) {
    const std::string bytes = read_file(file);
    const auto number = [&bytes](std::size_t at, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        }
        return value;
    };
    std::vector<int16_t> samples;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || number(20, 2) != 1) {
        return samples;  // not yet, or not integer PCM
    }
    const uint32_t channels = number(22, 2);
    const uint32_t bits = number(34, 2);
    rate = static_cast<int>(number(24, 4));
    const std::size_t frame = channels * bits / 8;
    for (std::size_t at = 44; frame > 0 && at + frame <= bytes.size(); at += frame) {
        // The first channel's most significant 16 bits.
        samples.push_back(static_cast<int16_t>(number(at + bits / 8 - 2, 2)));
    }
    return samples;
}

class WineWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"Xvfb", "xdotool", "wine"}) {
            ASSERT_EQ(testing_support::run({"sh", "-c", std::string("command -v ") + tool}).status,
                      0)
                << tool << " is missing: scripts/install-deps windows installs it";
        }
        ASSERT_TRUE(fs::exists(NUERATA_WINDOWS_PROGRAM))
            << NUERATA_WINDOWS_PROGRAM << " is missing: build the Windows program first";
    }

    // Each test has a wine server of its own: the one a test leaves behind would keep the desktop
    // of that test's display, gone with it, and the next game could open no window.
    static void stop_wine() {
        testing_support::run({"env", "WINEPREFIX=" NUERATA_WINE_PREFIX, "wineserver", "-k"});
    }
    void SetUp() override { stop_wine(); }
    void TearDown() override {
        windows_.reset();
        linux_.reset();
        stop_wine();
    }

    // The Linux game and the Windows game, each in its window.
    void start_both() {
        linux_ = std::make_unique<PlayedWindow>(
            std::vector<std::string>{testing_support::nuerata_program(), "--window"},
            base_ / "linux", decks_, std::vector<std::string>{});
        windows_ = std::make_unique<PlayedWindow>(
            std::vector<std::string>{"wine", NUERATA_WINDOWS_PROGRAM}, base_ / "windows", decks_,
            WINE_ENVIRONMENT);
    }

    // Types `names` into both windows and adds `strokes` to the headless game's keys; then waits
    // until both show the headless game's frame, which makes them equal pixel for pixel.
    ::testing::AssertionResult both_show_after(const std::vector<std::string>& names,
                                               const std::vector<Keystroke>& strokes,
                                               const std::string& screen) {
        for (PlayedWindow* played : {linux_.get(), windows_.get()}) {
            played->window().keys(names);
        }
        keys_.insert(keys_.end(), strokes.begin(), strokes.end());
        return both_show(screen);
    }

    ::testing::AssertionResult both_show(const std::string& screen) {
        const testing_support::HeadlessGame expected = play_headless(decks_, keys_);
        Capture shown[2];
        int i = 0;
        for (PlayedWindow* played : {linux_.get(), windows_.get()}) {
            Capture& capture = shown[i++];
            if (!poll_until([&] {
                    capture = played->window().capture();
                    return testing_support::shows_frame(capture, expected.frame);
                })) {
                const fs::path picture = base_.parent_path() / ("wine-" + screen + ".ppm");
                testing_support::write_capture(capture, picture);
                return ::testing::AssertionFailure()
                       << (played == linux_.get() ? "Linux" : "wine")
                       << " window does not show the " << screen << " screen; it shows " << picture;
            }
        }
        if (shown[0].width != shown[1].width || shown[0].height != shown[1].height ||
            shown[0].pixels != shown[1].pixels) {
            return ::testing::AssertionFailure() << "the windows differ on the " << screen;
        }
        ++frames_compared_;
        pixels_compared_ += shown[0].pixels.size();
        return ::testing::AssertionSuccess();
    }

    TemporaryFolder folder_{"nuerata-wine"};
    fs::path base_ = folder_.path();
    Decks decks_{{"animals.dat", testing_support::animals_deck()}};
    std::vector<Keystroke> keys_;
    std::unique_ptr<PlayedWindow> linux_;
    std::unique_ptr<PlayedWindow> windows_;
    int frames_compared_ = 0;
    std::size_t pixels_compared_ = 0;
};

TEST_F(WineWindow, PlaysTheRoundOfTheLinuxWindowPixelForPixel) {
    start_both();
    ASSERT_TRUE(linux_->ready());
    ASSERT_TRUE(windows_->ready());
    EXPECT_EQ(windows_->window().title(), "ヌエラタ");

    // The chooser lists the deck of 冒険: the folder on the command line was found.
    ASSERT_TRUE(both_show("chooser"));
    ASSERT_TRUE(both_show_after({"Return"}, {return_key()}, "round"));
    ASSERT_TRUE(both_show_after({"Down", "Return"}, {down_key(), return_key()}, "connectors"));
    // SHIFT held across RETURN: the symbol row.
    for (PlayedWindow* played : {linux_.get(), windows_.get()}) {
        played->window().key_down("shift");
        played->window().keys({"Return"});
        played->window().key_up("shift");
    }
    keys_.push_back(return_key(true));
    ASSERT_TRUE(both_show("symbols"));
    // ！ and saved; Z deals the next round; ESC and y quit.
    ASSERT_TRUE(both_show_after({"Right", "Return", "s", "z"},
                                {right_key(), return_key(), s_key(), z_key()}, "second-round"));
    ASSERT_TRUE(both_show_after({"Escape"}, {esc_key()}, "quit"));
    for (PlayedWindow* played : {linux_.get(), windows_.get()}) {
        played->window().keys({"y"});
        EXPECT_EQ(played->program().wait(), 0) << played->program().errors();
    }
    keys_.push_back(char_key('y'));
    std::printf("compared %d frames, %zu pixels each window\n", frames_compared_, pixels_compared_);

    // Saved over the rata.txt that was there, as the headless game saves.
    const std::string expected = play_headless(decks_, keys_).saved_works;
    for (PlayedWindow* played : {linux_.get(), windows_.get()}) {
        const std::string saved = played->saved_works();
        ASSERT_EQ(saved.substr(0, OLD_WORKS.size()), OLD_WORKS);
        EXPECT_EQ(past_the_date(saved.substr(OLD_WORKS.size())), past_the_date(expected));
    }
    // The date's line as the Linux game writes it, the clock aside.
    EXPECT_EQ(windows_->saved_works().size(), linux_->saved_works().size());

    // The clicks through Windows' SDL: the PC-98's 2 kHz beep.  (How long each sounds depends
    // on when the sound thread runs, not on the game: the length is the beeper test's.)
    const std::vector<testing_support::Burst> windows_clicks = windows_->clicks();
    ASSERT_FALSE(windows_clicks.empty());
    EXPECT_NEAR(windows_clicks.front().hertz, 2000, 100);
}

// The clicks on Windows' own sound output: SDL's WASAPI, wine's audio, ALSA, whose default
// device here is a file (ALSA's file plugin, set up in the .asoundrc of a HOME of the test's
// own).
TEST_F(WineWindow, ClicksReachTheSoundOutputThroughWindowsAudio) {
    const fs::path home = base_ / "home";
    const fs::path wav = base_ / "alsa.wav";
    fs::create_directories(home);
    write_file(home / ".asoundrc",
               "pcm.!default {\n    type file\n    slave.pcm \"null\"\n"
               "    file \"" +
                   wav.string() + "\"\n    format \"wav\"\n}\n");
    std::vector<std::string> environment = WINE_ENVIRONMENT;
    environment.insert(environment.end(), {"HOME=" + home.string(), "PULSE_SERVER=none"});
    windows_ = std::make_unique<PlayedWindow>(
        std::vector<std::string>{"wine", NUERATA_WINDOWS_PROGRAM}, base_ / "windows", decks_,
        environment, SoundOutput::system_default);
    ASSERT_TRUE(windows_->ready());
    // The sound output opens once the window's first frame is shown, and a click before it is
    // open is not heard: DOWN is pressed again, moving the highlight, until a click is heard.
    int rate = 0;
    std::vector<testing_support::Burst> clicks;
    ASSERT_TRUE(poll_until([&] {
        windows_->window().keys({"Down"});
        clicks = testing_support::find_bursts(wav_samples(wav, rate), rate);
        return !clicks.empty();
    })) << "no click in "
        << wav << ": " << windows_->program().errors();
    EXPECT_NEAR(clicks.front().hertz, 2000, 100);
    std::printf("click through wine's ALSA at %d Hz: %.0f Hz for %.1f ms\n", rate,
                clicks.front().hertz, clicks.front().length_ms);
}

// The game folder %APPDATA%\\nuerata of the wine prefix's user; made again by each run.
fs::path wine_game_folder() {
    for (const fs::directory_entry& user :
         fs::directory_iterator(fs::path(NUERATA_WINE_PREFIX) / "drive_c" / "users")) {
        const fs::path roaming = user.path() / "AppData" / "Roaming";
        if (user.path().filename() != "Public" && fs::is_directory(roaming)) {
            return roaming / "nuerata";
        }
    }
    return {};
}

// Given a folder with no card data file, the game plays in its game folder, which it fills
// with the sample decks beside nuerata.exe the first time, and saves there.
TEST_F(WineWindow, PlaysInTheGameFolderWhenTheFolderHoldsNoDeck) {
    // The prefix's user folder exists once wine has run in it, as the round test has.
    std::error_code ignored;
    fs::path game = wine_game_folder();
    if (!game.empty()) {
        fs::remove_all(game, ignored);
    }
    windows_ =
        std::make_unique<PlayedWindow>(std::vector<std::string>{"wine", NUERATA_WINDOWS_PROGRAM},
                                       base_ / "windows", Decks{}, WINE_ENVIRONMENT);
    ASSERT_TRUE(windows_->ready());
    windows_->window().keys({"Return"});  // the first sample deck
    game = wine_game_folder();
    ASSERT_FALSE(game.empty());
    ASSERT_TRUE(poll_until([&] { return fs::exists(game / "rata.txt"); }))
        << windows_->program().errors();
    windows_->window().keys({"Escape", "y"});
    EXPECT_EQ(windows_->program().wait(), 0) << windows_->program().errors();

    const fs::path samples = fs::path(NUERATA_WINDOWS_PROGRAM).parent_path() / "decks";
    int copied = 0;
    for (const fs::directory_entry& deck : fs::directory_iterator(samples)) {
        EXPECT_EQ(read_file(game / deck.path().filename()), read_file(deck.path()))
            << deck.path().filename();
        ++copied;
    }
    EXPECT_GT(copied, 0);
    EXPECT_EQ(windows_->saved_works(), OLD_WORKS) << "the folder given keeps its rata.txt";
}

}  // namespace
}  // namespace nuerata
