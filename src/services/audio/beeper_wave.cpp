/*
 * Turns a pitch set on one thread into a 32-bit phase step that render, on another, adds up sample
 * by sample into a square wave, counting silent samples until stopped() holds.
 */
#include "services/audio/beeper_wave.hpp"

#include <algorithm>

namespace nuerata {

void BeeperWave::set_rate(int rate) {
    // Starts at the threshold, so the wave is stopped until a first tone.
    silent_samples_ = rate * STOP_AFTER_MS / 1000;
    rate_.store(rate);
}

void BeeperWave::tone_on(int hertz) {
    const int rate = rate_.load();
    if (rate == 0) {
        return;
    }
    // At most half the rate, so the step never exceeds 2^31 and fits 32 bits; 1000 Hz at 48000
    // gives 89478485.
    const auto pitch = static_cast<uint64_t>(std::clamp(hertz, 0, rate / 2));
    const auto step = static_cast<uint32_t>((pitch << 32) / static_cast<uint64_t>(rate));
    phase_step_.store(step);
    started_step_.store(step);
}

bool BeeperWave::stopped() const {
    return silent_samples_ >= rate_.load() * STOP_AFTER_MS / 1000 && !tone_pending();
}

void BeeperWave::render(int16_t* samples, int count) {
    uint32_t step = phase_step_.load();
    const uint32_t started = started_step_.exchange(0);
    if (step == 0) {
        step = started;  // a tone that came and went since the last buffer
    }
    if (step == 0) {
        std::fill(samples, samples + count, int16_t{0});
        silent_samples_ += count;
        return;
    }
    silent_samples_ = 0;
    for (int i = 0; i < count; ++i) {
        samples[i] = phase_ < 0x8000'0000u ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
        phase_ += step;
    }
}

}  // namespace nuerata
