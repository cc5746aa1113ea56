#include "services/sdl/sdl_library.hpp"

#ifdef _WIN32
#include <windows.h>
// windows.h names CreateWindowA or CreateWindowW so: the table's CreateWindow is SDL's.
#undef CreateWindow

#include "services/windows/program_folder.hpp"
#else
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#endif

#include <mutex>

namespace nuerata {

namespace {

// The game owns the terminal: no library may write to it.  SDL logs through its own function.
void quiet_sdl_log(void*, int, SDL_LogPriority, const char*) {}

#ifdef _WIN32
// SDL2.dll comes with the program, in its folder, and is loaded from there alone: never from
// the current folder or the search path, where another could be planted.  What SDL2.dll loads
// in turn comes from its folder or Windows' own.
void* open_sdl_library() {
    const std::filesystem::path library = program_folder() / L"SDL2.dll";
    return ::LoadLibraryExW(library.c_str(), nullptr,
                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* find_function(void* library, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

// Windows' SDL plays without ALSA.
void quiet_alsa() {}
#else
// Every library the program loads at run time is opened here, with `flags` (RTLD_...).
void* open_library(const char* name, int flags) {
    return ::dlopen(name, flags);
}

void* open_sdl_library() {
    return open_library("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
}

void* find_function(void* library, const char* name) {
    return ::dlsym(library, name);
}

// ALSA, which SDL loads, prints its errors (no card, unknown device, underruns) to stderr.
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
    if (void* alsa = open_library("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        const auto set_handler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
            ::dlsym(alsa, "snd_lib_error_set_handler"));
        if (set_handler != nullptr) {
            set_handler(quiet_alsa_error);
        }
    }
}
#endif

// SDL's starts and stops are not safe from two threads at once: the window's and the beeper's
// opening thread take turns.
std::mutex lifetime_mutex;

void release_sdl_if_unused(const Sdl& sdl) {
    if (sdl.WasInit(0) == 0) {
        sdl.Quit();
    }
}

}  // namespace

const Sdl* load_sdl() {
    static const Sdl* const loaded = []() -> const Sdl* {
        quiet_alsa();
        void* library = open_sdl_library();
        if (library == nullptr) {
            return nullptr;
        }
        static Sdl sdl;
        bool complete = true;
#define NUERATA_SDL_FIND(name)                                                             \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(find_function(library, "SDL_" #name)); \
    complete = complete && sdl.name != nullptr;
        NUERATA_SDL_FUNCTIONS(NUERATA_SDL_FIND)
#undef NUERATA_SDL_FIND
        return complete ? &sdl : nullptr;
    }();
    return loaded;
}

bool start_sdl_subsystem(const Sdl& sdl, Uint32 subsystem, std::string* failure) {
    const std::lock_guard<std::mutex> lock(lifetime_mutex);
    // Set before SDL's first part starts, and only then: SDL's settings are not safe to change
    // while another thread's part reads them (the window's events, as its sound opens).
    if (sdl.WasInit(0) == 0) {
        sdl.LogSetOutputFunction(quiet_sdl_log, nullptr);
        // SDL would otherwise take over Ctrl-C and the terminal signals from the host.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The sound servers' and the window manager's name of the program.
        sdl.SetHint(SDL_HINT_APP_NAME, "nuerata");
    }
    if (sdl.InitSubSystem(subsystem) == 0) {
        return true;
    }
    if (failure != nullptr) {
        *failure = sdl.GetError();
    }
    release_sdl_if_unused(sdl);  // a failed start has undone itself
    return false;
}

void stop_sdl_subsystem(const Sdl& sdl, Uint32 subsystem) {
    const std::lock_guard<std::mutex> lock(lifetime_mutex);
    sdl.QuitSubSystem(subsystem);
    release_sdl_if_unused(sdl);
}

#ifndef _WIN32
void* loaded_library(const char* name) {
    return open_library(name, RTLD_NOW | RTLD_NOLOAD);
}
#endif

}  // namespace nuerata
