#include "services/audio/beeper.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <system_error>
#include <thread>

#include "services/sdl/sdl_library.hpp"

namespace nuerata {

namespace {

constexpr int kWantedRate = 48000;
// 256 samples at 48 kHz: 5.3 ms a buffer, so a tone starts and stops within a few ms of the call.
constexpr Uint16 kBufferSamples = 256;

#ifdef _WIN32
// Windows' SDL writes nothing to a console, and the game takes no signals.
class QuietStandardError {
  public:
    QuietStandardError() {}  // what the POSIX one does, nothing to do here
};

void block_signals_on_this_thread() {}

void lower_this_threads_priority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
}
#else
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

void lower_this_threads_priority() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
}
#endif

// SDL, loaded on a thread of the lowest priority, so that loading the libraries leaves the
// processor to the game's start.  The priority is the loading thread's alone: SDL's audio
// thread, started later from the calling thread, keeps the usual one.
const Sdl* load_sdl_aside() {
    const Sdl* sdl = nullptr;
    std::thread loader([&sdl] {
        lower_this_threads_priority();
        sdl = load_sdl();
    });
    loader.join();
    return sdl;
}

}  // namespace

std::unique_ptr<Beeper> Beeper::open() {
    std::unique_ptr<Beeper> beeper = open_when_prepared();
    beeper->start_opening();
    return beeper;
}

std::unique_ptr<Beeper> Beeper::open_when_prepared() {
    return std::unique_ptr<Beeper>(new Beeper);
}

void Beeper::start_opening() {
    std::call_once(opening_started_, [this] {
        try {
            opening_ = std::async(std::launch::async, [this] { open_device(); });
        } catch (const std::system_error&) {
            // No thread to open it on: the game goes on silent.
        }
    });
}

void Beeper::prepare() {
    start_opening();
}

std::unique_ptr<SoundDriver> open_sound(bool muted) {
    if (muted) {
        return std::make_unique<SilentSound>();
    }
    return Beeper::open_when_prepared();
}

void Beeper::open_device() {
    block_signals_on_this_thread();
    // Standard error is the whole process's, but the game writes nothing to it while it plays,
    // and whoever owns the beeper destroys it, and so waits for this thread, before a message.
    const QuietStandardError quiet;
    const Sdl* sdl = load_sdl_aside();
    if (sdl != nullptr) {
        start_device(*sdl);
        // SDL keeps data (its error text) for each thread that calls it, and frees it by
        // itself only for the threads it started.
        sdl->TLSCleanup();
    }
}

void Beeper::start_device(const Sdl& sdl) {
    if (!start_sdl_subsystem(sdl, SDL_INIT_AUDIO)) {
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
    device_ = sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        stop_sdl_subsystem(sdl, SDL_INIT_AUDIO);
        return;
    }
    // The stream starts stopped: it runs from the first tone until it has been silent for a
    // while.
    wave_.set_rate(obtained.freq);
    sdl.PauseAudioDevice(device_, 0);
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
    const Sdl& sdl = *load_sdl();
    sdl.CloseAudioDevice(device_);
    stop_sdl_subsystem(sdl, SDL_INIT_AUDIO);
}

bool Beeper::audible() {
    return sample_rate() != 0;
}

int Beeper::sample_rate() {
    start_opening();
    if (opening_.valid()) {
        opening_.wait();
    }
    return wave_.rate();
}

void Beeper::tone_on(int hertz) {
    {
        std::lock_guard<std::mutex> lock(sleep_mutex_);
        wave_.tone_on(hertz);
    }
    wake_.notify_one();
}

void Beeper::tone_off() {
    wave_.tone_off();
}

void Beeper::fill_buffer(void* self, uint8_t* stream, int length) {
    Beeper& beeper = *static_cast<Beeper*>(self);
    if (beeper.wave_.stopped()) {
        beeper.wait_for_a_tone();
    }
    beeper.wave_.render(reinterpret_cast<int16_t*>(stream),
                        length / static_cast<int>(sizeof(int16_t)));
}

void Beeper::wait_for_a_tone() {
    std::unique_lock<std::mutex> lock(sleep_mutex_);
    wake_.wait(lock, [this] { return wave_.tone_pending() || closing_; });
}

}  // namespace nuerata
