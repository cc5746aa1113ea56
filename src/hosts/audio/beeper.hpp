// The PC-98 beeper on the machine's sound output: the sound driver of the hosts that run on a
// real system.
//
// A square wave sounds from tone_on(hertz) until tone_off(), as the beeper's timer did.  The
// sound device is opened once, with a buffer of a few milliseconds, so that a tone that lasts
// 20 ms by the game's delays is heard for about 20 ms.  Without a sound device (a remote login,
// a container) the beeper stays silent: it never fails, waits or prints.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/sound_driver.hpp"

namespace nuerata {

class Beeper final : public SoundDriver {
  public:
    // Opens the default sound output, or gives a silent beeper when there is none.  Call it
    // once at start-up; the device stays open until the beeper is destroyed.
    static std::unique_ptr<Beeper> open();

    ~Beeper() override;
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    void tone_on(int hertz) override;
    void tone_off() override;

    // Whether the tones reach a sound device.
    bool audible() const { return device_ != 0; }
    // Samples a second of the open device; 0 when silent.
    int sample_rate() const { return sample_rate_; }

  private:
    Beeper() = default;
    void open_device();
    static void fill_buffer(void* self, uint8_t* stream, int length);
    void render(int16_t* samples, int count);

    uint32_t device_ = 0;
    int sample_rate_ = 0;

    // The phase advance per sample of the tone sounding now, 0 when off; written by the game,
    // read by the audio thread once a buffer.
    std::atomic<uint32_t> phase_step_{0};
    // The phase advance of a tone begun since the audio thread last looked, so that a tone
    // shorter than one buffer is still heard.
    std::atomic<uint32_t> started_step_{0};
    // Owned by the audio thread: the wave carries on where it was when the pitch changes.
    uint32_t phase_ = 0;
};

// The sound driver of a game on a real system, chosen once at start-up: the beeper, or, when
// `muted`, SilentSound, and then no sound device is even opened.
std::unique_ptr<SoundDriver> open_sound(bool muted);

}  // namespace nuerata
