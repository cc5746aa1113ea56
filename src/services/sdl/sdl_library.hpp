// SDL, loaded when the program first needs it: the window's video, events and gamepads, the
// beeper's sound output.
//
// The program links no SDL: loading SDL and the fifty libraries it needs is what opening a window
// or the sound device costs, not every start of the program in a terminal.  Its users call SDL
// through one table, by SDL's own names (sdl.CreateWindow(...) is SDL_CreateWindow(...)), and
// start and stop the parts of SDL they use here, so that SDL as a whole goes once the last of
// them is done with it.
#pragma once

#include <SDL.h>

#include <string>

namespace nuerata {

// The functions the program calls, by their names without the SDL_ prefix.
#define NUERATA_SDL_FUNCTIONS(X)      \
    X(SetHint)                        \
    X(GetError)                       \
    X(LogSetOutputFunction)           \
    X(InitSubSystem)                  \
    X(QuitSubSystem)                  \
    X(WasInit)                        \
    X(Quit)                           \
    X(TLSCleanup)                     \
    X(OpenAudioDevice)                \
    X(PauseAudioDevice)               \
    X(CloseAudioDevice)               \
    X(GetDisplayUsableBounds)         \
    X(CreateWindow)                   \
    X(DestroyWindow)                  \
    X(ShowWindow)                     \
    X(SetWindowMinimumSize)           \
    X(GetWindowFlags)                 \
    X(SetWindowFullscreen)            \
    X(SetWindowIcon)                  \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(FreeSurface)                    \
    X(GetCurrentVideoDriver)          \
    X(GetWindowSurface)               \
    X(UpdateWindowSurface)            \
    X(UpdateWindowSurfaceRects)       \
    X(FillRect)                       \
    X(MapRGB)                         \
    X(ConvertPixels)                  \
    X(StopTextInput)                  \
    X(SetWindowTitle)                 \
    X(SetClipboardText)               \
    X(GameControllerOpen)             \
    X(GameControllerClose)            \
    X(GameControllerGetJoystick)      \
    X(JoystickInstanceID)             \
    X(WaitEventTimeout)

struct Sdl {
#define NUERATA_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    NUERATA_SDL_FUNCTIONS(NUERATA_SDL_POINTER)
#undef NUERATA_SDL_POINTER
};

// The functions of the SDL 2 library installed on this system (on Windows, SDL2.dll of the
// program's own folder), loaded once for the process; null
// when there is none (or it lacks one of them).  ALSA, which SDL loads for sound, is made quiet
// first.  The libraries stay loaded to the end: SDL's threads may outlive any one use of them.
const Sdl* load_sdl();

// Starts `subsystem` of SDL (SDL_INIT_VIDEO, SDL_INIT_AUDIO) for one user, SDL writing nothing
// to the terminal and leaving the signals to the host.  When it cannot start, SDL is as it was
// and `failure` (when given) says why.
bool start_sdl_subsystem(const Sdl& sdl, Uint32 subsystem, std::string* failure = nullptr);
// Stops what start_sdl_subsystem started.  Once no part of SDL is in use, all of it (its hints
// too) is released.
void stop_sdl_subsystem(const Sdl& sdl, Uint32 subsystem);

#ifndef _WIN32
// A shared library the program (or SDL) has loaded already, for a function of it; null when it
// is not loaded.  Give it back with ::dlclose.
void* loaded_library(const char* name);
#endif

}  // namespace nuerata
