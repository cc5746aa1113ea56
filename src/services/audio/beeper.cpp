#include "services/audio/beeper.hpp"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace nuerata {

// SDL's audio functions, from the library loaded at run time: linking SDL and the many
// libraries it needs would make every start of the game several times slower.
struct SdlAudio {
    decltype(&SDL_LogSetOutputFunction) log_set_output_function;
    decltype(&SDL_SetHint) set_hint;
    decltype(&SDL_InitSubSystem) init_sub_system;
    decltype(&SDL_QuitSubSystem) quit_sub_system;
    decltype(&SDL_WasInit) was_init;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_OpenAudioDevice) open_audio_device;
    decltype(&SDL_PauseAudioDevice) pause_audio_device;
    decltype(&SDL_CloseAudioDevice) close_audio_device;
    decltype(&SDL_TLSCleanup) tls_cleanup;
};

namespace {

constexpr int kWantedRate = 48000;
// 256 samples at 48 kHz: 5.3 ms a buffer, so a tone starts and stops within a few ms of the call.
constexpr Uint16 kBufferSamples = 256;
// About 15 % of full scale: clearly heard, never harsh.
constexpr int16_t kAmplitude = 5000;
// The silence after which the stream stops.  Clicks come closer than this while a player
// types, and a stream that ran dry starts again a little late on some sound servers.
constexpr int kStopAfterMs = 500;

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

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loads SDL (and keeps ALSA quiet first), once for the process; null when SDL is missing.  The
// libraries stay loaded: SDL's threads may outlive any one beeper's use of them.
const SdlAudio* load_sdl_audio() {
    static const SdlAudio* const loaded = []() -> const SdlAudio* {
        if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            decltype(&snd_lib_error_set_handler) set_handler = nullptr;
            if (find(alsa, "snd_lib_error_set_handler", set_handler)) {
                set_handler(quiet_alsa_error);
            }
        }
        void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static SdlAudio sdl{};
        const bool complete =
            find(library, "SDL_LogSetOutputFunction", sdl.log_set_output_function) &&
            find(library, "SDL_SetHint", sdl.set_hint) &&
            find(library, "SDL_InitSubSystem", sdl.init_sub_system) &&
            find(library, "SDL_QuitSubSystem", sdl.quit_sub_system) &&
            find(library, "SDL_WasInit", sdl.was_init) && find(library, "SDL_Quit", sdl.quit) &&
            find(library, "SDL_OpenAudioDevice", sdl.open_audio_device) &&
            find(library, "SDL_PauseAudioDevice", sdl.pause_audio_device) &&
            find(library, "SDL_CloseAudioDevice", sdl.close_audio_device) &&
            find(library, "SDL_TLSCleanup", sdl.tls_cleanup);
        return complete ? &sdl : nullptr;
    }();
    return loaded;
}

// The same, loaded on a thread of the lowest priority, so that loading the libraries leaves the
// processor to the game's start.  The priority is the loading thread's alone: SDL's audio
// thread, started later from the calling thread, keeps the usual one.
const SdlAudio* load_sdl_audio_aside() {
    const SdlAudio* sdl = nullptr;
    std::thread loader([&sdl] {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        sdl = load_sdl_audio();
    });
    loader.join();
    return sdl;
}

// The beeper is usually SDL's only user; then all of SDL (its hints too) is released.
void release_sdl_if_unused(const SdlAudio& sdl) {
    if (sdl.was_init(0) == 0) {
        sdl.quit();
    }
}

void quit_audio(const SdlAudio& sdl) {
    sdl.quit_sub_system(SDL_INIT_AUDIO);
    release_sdl_if_unused(sdl);
}

// The terminal's signals are the game thread's to take; SDL's threads, started from the
// opening thread, inherit its mask.
void block_signals_on_this_thread() {
    sigset_t all;
    sigfillset(&all);
    for (const int synchronous : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        sigdelset(&all, synchronous);
    }
    ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace

std::unique_ptr<Beeper> Beeper::open() {
    std::unique_ptr<Beeper> beeper(new Beeper);
    Beeper* opened = beeper.get();
    try {
        beeper->opening_ = std::async(std::launch::async, [opened] { opened->open_device(); });
    } catch (const std::system_error&) {
        // No thread to open it on: the game goes on silent.
    }
    return beeper;
}

std::unique_ptr<SoundDriver> open_sound(bool muted) {
    if (muted) {
        return std::make_unique<SilentSound>();
    }
    return Beeper::open();
}

void Beeper::open_device() {
    block_signals_on_this_thread();
    // Standard error is the whole process's, but the game writes nothing to it while it plays,
    // and whoever owns the beeper destroys it, and so waits for this thread, before a message.
    const QuietStandardError quiet;
    const SdlAudio* sdl = load_sdl_audio_aside();
    if (sdl != nullptr) {
        start_device(*sdl);
        // SDL keeps data (its error text) for each thread that calls it, and frees it by
        // itself only for the threads it started.
        sdl->tls_cleanup();
    }
}

void Beeper::start_device(const SdlAudio& sdl) {
    sdl.log_set_output_function(quiet_sdl_log, nullptr);
    // SDL would otherwise take over Ctrl-C and the terminal signals from the host.
    sdl.set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.set_hint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "nuerata");
    if (sdl.init_sub_system(SDL_INIT_AUDIO) != 0) {
        release_sdl_if_unused(sdl);  // a failed start has undone itself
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
    device_ =
        sdl.open_audio_device(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        quit_audio(sdl);
        return;
    }
    // The stream starts stopped: it runs from the first tone until it has been silent for a
    // while.
    silent_samples_ = obtained.freq * kStopAfterMs / 1000;
    sample_rate_.store(obtained.freq);
    sdl.pause_audio_device(device_, 0);
}

Beeper::~Beeper() {
    if (opening_.valid()) {
        opening_.wait();
    }
    if (device_ != 0) {
        close_device();
    }
}

void Beeper::close_device() {
    {
        // The audio thread may sleep in the callback, which SDL waits for before it closes.
        std::lock_guard<std::mutex> lock(sleep_mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    const QuietStandardError quiet;
    const SdlAudio& sdl = *load_sdl_audio();
    sdl.close_audio_device(device_);
    quit_audio(sdl);
}

bool Beeper::audible() const {
    return sample_rate() != 0;
}

int Beeper::sample_rate() const {
    if (opening_.valid()) {
        opening_.wait();
    }
    return sample_rate_.load();
}

void Beeper::tone_on(int hertz) {
    const int rate = sample_rate_.load();
    if (rate == 0) {
        return;  // no device, or not yet
    }
    // 0 Hz or less is silence; above half the sample rate no square wave can be made.
    const auto pitch = static_cast<uint64_t>(std::clamp(hertz, 0, rate / 2));
    const auto step = static_cast<uint32_t>((pitch << 32) / static_cast<uint64_t>(rate));
    {
        std::lock_guard<std::mutex> lock(sleep_mutex_);
        phase_step_.store(step);
        started_step_.store(step);
    }
    wake_.notify_one();
}

void Beeper::tone_off() {
    phase_step_.store(0);
}

void Beeper::fill_buffer(void* self, uint8_t* stream, int length) {
    static_cast<Beeper*>(self)->render(reinterpret_cast<int16_t*>(stream),
                                       length / static_cast<int>(sizeof(int16_t)));
}

void Beeper::wait_for_a_tone() {
    std::unique_lock<std::mutex> lock(sleep_mutex_);
    wake_.wait(lock, [this] { return started_step_.load() != 0 || closing_; });
}

void Beeper::render(int16_t* samples, int count) {
    if (silent_samples_ >= sample_rate_.load() * kStopAfterMs / 1000) {
        // Nothing has sounded for a while: this buffer waits for the next tone, and the device,
        // given nothing meanwhile, stops.
        wait_for_a_tone();
        silent_samples_ = 0;
    }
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
        samples[i] = phase_ < 0x8000'0000u ? kAmplitude : static_cast<int16_t>(-kAmplitude);
        phase_ += step;
    }
}

}  // namespace nuerata
