// Where the tones of the emulated PC-98 beeper go.
//
// The beeper has two operations: a square wave of a given pitch starts, and it stops.  A sound
// driver makes them heard (the SDL beeper of the hosts that run on a real system, a WebAudio
// oscillator in a browser), makes them silent (a muted game), or records them (the headless
// host).  The game reaches it only through `tone_on` and `tone_off` of the emulated machine;
// whoever builds the machine chooses the driver once, at start-up, and hands it to the Machine.
//
// A driver is called from the game's thread only.  Neither call blocks, waits or fails: a
// driver whose device is gone stays silent.  A tone sounds from tone_on until tone_off or the
// next tone_on; the game times it with the host's delay.
#pragma once

namespace nuerata {

class SoundDriver {
  public:
    virtual ~SoundDriver() = default;

    // Starts a tone of `hertz` (0 or less: silence), in place of any tone sounding.
    virtual void tone_on(int hertz) = 0;
    // Stops the tone sounding, if any.
    virtual void tone_off() = 0;
    // The game waits for the player for the first time, its screen shown: a driver that is slow
    // to open may start opening now, so that it never delays the first screen.
    virtual void prepare() {}
};

// The driver of a game without sound.
class SilentSound final : public SoundDriver {
  public:
    void tone_on(int /*hertz*/) override {}
    void tone_off() override {}
};

}  // namespace nuerata
