// The beeper's sound: its wave pulled by the test's own clock, which shows what a player hears
// from each key click, warning and save, sample for sample; and the beeper on SDL's disk audio
// driver, which writes every sample it plays to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/memory_directory.hpp"
#include "pc98/machine.hpp"
#include "services/audio/beeper.hpp"
#include "services/audio/beeper_wave.hpp"
#include "support/audio_samples.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

using testing_support::Burst;
using testing_support::find_bursts;
using testing_support::read_samples;
using testing_support::TemporaryFolder;

// A host whose delays take real time, so that the sound device plays through them.
class SleepingHost : public Host {
  public:
    void wait_for_keystroke() override {}
    DateTime local_time() override { return {}; }
    int64_t calendar_seconds() override { return 0; }
    void present() override {}
    double clock_ms() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(now).count();
    }
    void wait_until(double deadline_ms) override {
        const auto left = std::chrono::duration<double, std::milli>(deadline_ms - clock_ms());
        std::this_thread::sleep_for(left);
    }
};

// A machine of that host with `sound` as its sound driver, installed while it lives.
struct SleepingMachine {
    explicit SleepingMachine(SoundDriver& sound) : machine(console, host, sound, directory) {}

    Console console;
    SleepingHost host;
    MemoryDirectory directory;
    Machine machine;
    MachineScope scope{machine};
};

// The game's sounds, as it makes them.
void key_click() {
    click();
}
void warning() {
    for (int i = 0; i < 2; ++i) {
        click();
        delay_ms(60);
    }
}
void save() {
    for (int i = 0; i < 3; ++i) {
        click();
        delay_ms(80);
    }
    delay_ms(200);
}
void three_keys() {
    for (int i = 0; i < 3; ++i) {
        click();
        delay_ms(150);
    }
}

// Each test runs the beeper on SDL's disk driver, into a file of its own.
class DiskBeeper : public ::testing::Test {
  protected:
    DiskBeeper() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskBeeper() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_AUDIODRIVER");
    }

    // Plays `sounds` on a machine with the sound driver a game gets (muted or not), closes the
    // device and returns what sounded.
    std::vector<Burst> play(bool muted, const std::function<void()>& sounds) {
        std::filesystem::remove(file_);
        ::testing::internal::CaptureStderr();
        std::unique_ptr<SoundDriver> sound = open_sound(muted);
        auto* beeper = dynamic_cast<Beeper*>(sound.get());
        EXPECT_EQ(beeper != nullptr && beeper->audible(), !muted);
        const int rate = beeper != nullptr ? beeper->sample_rate() : 0;
        {
            SleepingMachine m(*sound);
            sounds();
            delay_ms(40);  // the last tone's end reaches the file
        }
        sound.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        return rate == 0 ? std::vector<Burst>{} : find_bursts(read_samples(file_), rate);
    }

    TemporaryFolder folder_{"nuerata-beeper"};
    std::filesystem::path file_ = folder_.path() / "samples.raw";
};

// The device plays what the game sounds.  How long and how far apart the bursts are is the
// pulled wave's to show (below): here the device's pace follows the machine's load.
TEST_F(DiskBeeper, PlaysTheGamesClicksAt2000Hz) {
    const auto bursts = play(false, save);
    ASSERT_FALSE(bursts.empty());
    for (const Burst& burst : bursts) {
        EXPECT_NEAR(burst.hertz, 2000, 100);
        EXPECT_GE(burst.peak, 32768 / 16);
        EXPECT_LE(burst.peak, 32768 / 2);
    }
}

// The beeper's wave pulled by a clock of the test's own, as a sound device pulls it: each delay
// pulls its samples in buffers of the device's size, and none while the wave is stopped.  The
// samples are the same on every machine, however loaded.
class PulledWave : public SoundDriver, public Host {
  public:
    static constexpr int RATE = 48000;
    static constexpr int BUFFER = 256;

    PulledWave() { wave_.set_rate(RATE); }

    void tone_on(int hertz) override { wave_.tone_on(hertz); }
    void tone_off() override { wave_.tone_off(); }

    void wait_for_keystroke() override {}
    void present() override {}
    double clock_ms() override { return now_ms_; }
    // The time passes on the test's clock alone, pulling the samples it takes.
    void wait_until(double deadline_ms) override {
        if (deadline_ms > now_ms_) {
            pull(static_cast<int>(std::lround((deadline_ms - now_ms_) * RATE / 1000)));
            now_ms_ = deadline_ms;
        }
    }
    DateTime local_time() override { return {}; }
    int64_t calendar_seconds() override { return 0; }

    // Plays `sounds` on a machine of this host and driver; the bursts that sounded.
    std::vector<Burst> play(const std::function<void()>& sounds) {
        Console console;
        MemoryDirectory directory;
        Machine machine(console, *this, *this, directory);
        MachineScope scope(machine);
        sounds();
        delay_ms(40);
        return find_bursts(samples_, RATE);
    }
    std::size_t samples_pulled() const { return samples_.size(); }

  private:
    void pull(int samples) {
        for (int left = samples; left > 0; left -= BUFFER) {
            if (wave_.stopped()) {
                return;  // the stream sleeps until the next tone
            }
            const int count = std::min(left, BUFFER);
            samples_.resize(samples_.size() + static_cast<std::size_t>(count));
            wave_.render(samples_.data() + samples_.size() - count, count);
        }
    }

    BeeperWave wave_;
    std::vector<int16_t> samples_;
    double now_ms_ = 0;
};

TEST(PulledBeeper, EachClickIsOneShortBurstAt2000Hz) {
    struct Case {
        const char* name;
        void (*sounds)();
        std::size_t bursts;
        double spacing_ms;  // from one burst's start to the next
    };
    const Case cases[] = {
        {"a key", key_click, 1, 0},
        {"three keys", three_keys, 3, 170},
        {"a warning", warning, 2, 80},
        {"a save", save, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PulledWave wave;
        const auto bursts = wave.play(c.sounds);
        ASSERT_EQ(bursts.size(), c.bursts);
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            SCOPED_TRACE("burst " + std::to_string(i));
            EXPECT_NEAR(bursts[i].length_ms, CLICK_MS, 1);
            EXPECT_NEAR(bursts[i].hertz, 2000, 100);
            // Clearly heard, never near full scale.
            EXPECT_GE(bursts[i].peak, 32768 / 16);
            EXPECT_LE(bursts[i].peak, 32768 / 2);
            if (i > 0) {
                EXPECT_NEAR(bursts[i].start_ms - bursts[i - 1].start_ms, c.spacing_ms, 1);
            }
        }
    }
}

TEST(PulledBeeper, SoundsThePitchItIsGiven) {
    const int pitches[] = {2000, 1000, 440, 4000};
    PulledWave wave;
    const auto bursts = wave.play([&] {
        for (int hertz : pitches) {
            tone_on(hertz);
            delay_ms(40);
            tone_off();
            delay_ms(40);
        }
    });
    ASSERT_EQ(bursts.size(), std::size(pitches));
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_NEAR(bursts[i].hertz, pitches[i], pitches[i] * 0.05) << pitches[i];
        EXPECT_NEAR(bursts[i].length_ms, 40, 1) << pitches[i];
    }
}

TEST(PulledBeeper, AToneShorterThanABufferIsStillHeard) {
    PulledWave wave;
    const auto bursts = wave.play([] {
        tone_on(2000);
        tone_off();
    });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0].length_ms, 1000.0 * PulledWave::BUFFER / PulledWave::RATE, 0.1);
    EXPECT_NEAR(bursts[0].hertz, 2000, 200);
}

TEST(PulledBeeper, AnIdleStreamStopsUntilTheNextTone) {
    PulledWave wave;
    std::size_t pulled_then = 0;
    std::size_t pulled_later = 0;
    const auto bursts = wave.play([&] {
        click();
        delay_ms(1200);  // the stream stops after half a second of silence
        pulled_then = wave.samples_pulled();
        delay_ms(300);
        pulled_later = wave.samples_pulled();
        click();
    });
    EXPECT_EQ(pulled_then, pulled_later) << "nothing is pulled while nothing sounds";
    ASSERT_EQ(bursts.size(), 2u);
    // The samples hold the silence up to the stop, not the whole pause; the click after it is
    // heard in full.
    EXPECT_NEAR(bursts[1].start_ms - bursts[0].start_ms, CLICK_MS + BeeperWave::STOP_AFTER_MS,
                1000.0 * PulledWave::BUFFER / PulledWave::RATE);
    EXPECT_NEAR(bursts[1].length_ms, CLICK_MS, 1);
}

TEST_F(DiskBeeper, MutedItOpensNoDeviceAndSoundsNothing) {
    play(true, [] {
        warning();
        save();
    });
    EXPECT_FALSE(std::filesystem::exists(file_));
}

// Ctrl-C and the terminal's signals stay the host's: SDL installs no handler of its own.
TEST_F(DiskBeeper, LeavesTheSignalsToTheHost) {
    auto beeper = Beeper::open();
    ASSERT_TRUE(beeper->audible());
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
    // The sound threads block them, so that they reach the game's thread, which waits for them.
    int sound_threads = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(getpid())) {
            continue;
        }
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("SigBlk:", 0) == 0) {
                const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
                for (int signal : {SIGINT, SIGTERM, SIGWINCH, SIGTSTP, SIGCONT}) {
                    EXPECT_NE(blocked & (1ull << (signal - 1)), 0u)
                        << task.path() << " takes signal " << signal;
                }
                ++sound_threads;
            }
        }
    }
    EXPECT_GT(sound_threads, 0);
}

// Without a sound device the game goes on as if muted: no failure, no message, no wait.
TEST(Beeper, WithoutASoundDeviceIsSilentAndQuiet) {
    struct Case {
        const char* name;
        const char* driver;
        const char* device;  // the ALSA device SDL opens; null for the default
    };
    const Case cases[] = {
        {"no such driver", "none_such", nullptr},
        {"ALSA without that device", "alsa", "nuerata_no_such_device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.device != nullptr) {
            setenv("AUDIODEV", c.device, 1);
        }
        ::testing::internal::CaptureStderr();
        {
            auto beeper = Beeper::open();
            EXPECT_FALSE(beeper->audible());
            EXPECT_EQ(beeper->sample_rate(), 0);
            SleepingMachine m(*beeper);
            warning();
            tone_on(2000);
            tone_off();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        unsetenv("AUDIODEV");
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace nuerata
