// The beeper's sound as samples: a square wave from tone_on(hertz) until tone_off(), as the
// PC-98's beeper timer made it, cut into buffers for a sound device that pulls them.
//
// The game starts and stops tones on its thread; whoever plays the sound pulls buffers on
// another.  A tone that starts and stops between two buffers still sounds for the next buffer,
// so that a click is never lost to a late pull.  After half a second of silence the wave is
// `stopped`: the player pulls nothing more until the next tone (an idle game never wakes up
// for sound).
//
// Pure: no clock, no device.  The samples depend only on the tones and the buffers pulled, so
// that a test that pulls them by a clock of its own gets the same samples on any machine.
#pragma once

#include <atomic>
#include <cstdint>

namespace nuerata {

class BeeperWave {
  public:
    static constexpr int16_t AMPLITUDE = 5000;
    static constexpr int STOP_AFTER_MS = 500;

    // Samples a second; tones before it is set (0) are not heard.  Set before the first pull:
    // the wave begins stopped.
    void set_rate(int rate);
    int rate() const { return rate_.load(); }

    // On the game's thread.
    void tone_on(int hertz);
    void tone_off() { phase_step_.store(0); }

    // Whether a tone was begun since the last buffer.
    bool tone_pending() const { return started_step_.load() != 0; }
    // Whether the player is to pull nothing until tone_pending(): silent for STOP_AFTER_MS.
    bool stopped() const;
    // Fills the next buffer of `count` samples.
    void render(int16_t* samples, int count);

  private:
    std::atomic<int> rate_{0};
    // The phase advance per sample of the tone sounding now, 0 when off.
    std::atomic<uint32_t> phase_step_{0};
    // The phase advance of a tone begun since the last buffer.
    std::atomic<uint32_t> started_step_{0};
    // The player's: where the wave is, and the samples of silence since the last tone.
    uint32_t phase_ = 0;
    int silent_samples_ = 0;
};

}  // namespace nuerata
