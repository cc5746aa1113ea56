#include "hosts/audio/beeper.hpp"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace nuerata {
namespace {

constexpr int kWantedRate = 48000;
// 256 samples at 48 kHz: 5.3 ms a buffer, so a tone starts and stops within a few ms of the call.
constexpr Uint16 kBufferSamples = 256;
// About 15 % of full scale: clearly heard, never harsh.
constexpr int16_t kAmplitude = 5000;

// The game owns the terminal: no library may write to it.  SDL logs through its own function;
// ALSA, which SDL loads, prints its errors (no card, unknown device, underruns) to stderr.
void quiet_sdl_log(void*, int, SDL_LogPriority, const char*) {}
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// The libraries under SDL print to standard error directly as well: PulseAudio, for one, says
// that the runtime folder is not the user's when the game runs as another user.  While the
// sound device is opened and closed, standard error goes nowhere.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            ::close(nowhere);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

// The beeper is usually SDL's only user; then all of SDL (its hints too) is released.
void release_sdl_if_unused() {
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

void quit_audio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    release_sdl_if_unused();
}

}  // namespace

std::unique_ptr<Beeper> Beeper::open() {
    std::unique_ptr<Beeper> beeper(new Beeper);
    beeper->open_device();
    return beeper;
}

std::unique_ptr<SoundDriver> open_sound(bool muted) {
    if (muted) {
        return std::make_unique<SilentSound>();
    }
    return Beeper::open();
}

void Beeper::open_device() {
    const QuietStandardError quiet;
    SDL_LogSetOutputFunction(quiet_sdl_log, nullptr);
    snd_lib_error_set_handler(quiet_alsa_error);
    // SDL would otherwise take over Ctrl-C and the terminal signals from the host.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "nuerata");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        release_sdl_if_unused();  // a failed start has undone itself
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = fill_buffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The wave is made at whatever rate the device runs; SDL converts the rest.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        quit_audio();
        return;
    }
    sample_rate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
}

Beeper::~Beeper() {
    if (device_ == 0) {
        return;
    }
    const QuietStandardError quiet;
    SDL_CloseAudioDevice(device_);
    quit_audio();
}

void Beeper::tone_on(int hertz) {
    if (device_ == 0) {
        return;
    }
    // 0 Hz or less is silence; above half the sample rate no square wave can be made.
    const auto pitch = static_cast<uint64_t>(std::clamp(hertz, 0, sample_rate_ / 2));
    const auto step = static_cast<uint32_t>((pitch << 32) / static_cast<uint64_t>(sample_rate_));
    phase_step_.store(step);
    started_step_.store(step);
}

void Beeper::tone_off() {
    phase_step_.store(0);
}

void Beeper::fill_buffer(void* self, uint8_t* stream, int length) {
    static_cast<Beeper*>(self)->render(reinterpret_cast<int16_t*>(stream),
                                       length / static_cast<int>(sizeof(int16_t)));
}

void Beeper::render(int16_t* samples, int count) {
    uint32_t step = phase_step_.load();
    const uint32_t started = started_step_.exchange(0);
    if (step == 0) {
        step = started;  // a tone that came and went since the last buffer
    }
    if (step == 0) {
        std::fill(samples, samples + count, int16_t{0});
        return;
    }
    for (int i = 0; i < count; ++i) {
        samples[i] = phase_ < 0x8000'0000u ? kAmplitude : static_cast<int16_t>(-kAmplitude);
        phase_ += step;
    }
}

}  // namespace nuerata
