// The PC-98 beeper on the machine's sound output: the sound driver of the hosts that run on a
// real system.
//
// A square wave sounds from tone_on(hertz) until tone_off(), as the beeper's timer did.  The
// sound device is opened once, with a buffer of a few milliseconds, so that a tone that lasts
// 20 ms by the game's delays is heard for about 20 ms.  Without a sound device (a remote login,
// a container) the beeper stays silent: it never fails, waits or prints.
//
// Opening the device is slow (loading SDL and the libraries it needs, probing the sound
// system: 100 ms and more where there is no sound card), so it happens on a thread of its own:
// at once, or, for a game, when it first waits for the player (prepare), since loading libraries
// beside the first screen delays it on a busy machine.  A window has started SDL's video on the
// game's thread by then: SDL's parts are started one at a time (services/sdl), its settings
// only before the first, and the audio's start shares with the window's events only SDL's
// event queue, which SDL locks.  Tones asked for before the device is ready
// are not heard, and none waits for it.  Once no tone has sounded for half a second the sound
// stream stops and its thread sleeps until the next tone: an idle game never wakes up for sound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>

#include "pc98/sound_driver.hpp"
#include "services/audio/beeper_wave.hpp"

namespace nuerata {

struct Sdl;  // SDL's functions, loaded at run time (services/sdl/sdl_library.hpp)

class Beeper final : public SoundDriver {
  public:
    // Starts opening the default sound output; the beeper stays silent when there is none.
    // Call it once at start-up; the device stays open until the beeper is destroyed.
    static std::unique_ptr<Beeper> open();
    // The same, with the opening started by prepare() (or by asking audible or sample_rate).
    static std::unique_ptr<Beeper> open_when_prepared();

    ~Beeper() override;
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    void tone_on(int hertz) override;
    void tone_off() override;
    void prepare() override;

    // Whether the tones reach a sound device; waits for the opening to end.
    bool audible();
    // Samples a second of the open device, 0 when silent; waits for the opening to end.
    int sample_rate();

  private:
    Beeper() = default;
    // Starts the opening thread, once.
    void start_opening();
    // On the opening thread.
    void open_device();
    void start_device(const Sdl& sdl);
    void close_device();
    static void fill_buffer(void* self, uint8_t* stream, int length);
    // On the audio thread: sleeps until a tone starts or the device closes.
    void wait_for_a_tone();

    std::once_flag opening_started_;
    std::future<void> opening_;  // the opening thread, while it runs
    uint32_t device_ = 0;        // written by the opening thread before the wave's rate
    // The samples; its rate is set once the device plays, 0 until then and when silent.
    BeeperWave wave_;

    // The audio thread's sleep while nothing sounds.
    std::mutex sleep_mutex_;
    std::condition_variable wake_;
    bool closing_ = false;  // under sleep_mutex_
};

// The sound driver of a game on a real system, chosen once at start-up: the beeper, opened
// when the game first waits for the player, or, when `muted`, SilentSound, and then no sound
// device is even opened.
std::unique_ptr<SoundDriver> open_sound(bool muted);

}  // namespace nuerata
