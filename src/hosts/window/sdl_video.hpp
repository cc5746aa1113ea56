// SDL's video and event functions, from the library loaded when a window is first opened.
//
// The window host links no SDL of its own: opening a window is what loads SDL and the fifty
// libraries it needs, not every start of the program in a terminal.  The host calls SDL through
// this table, by SDL's own names: sdl.CreateWindow(...) is SDL_CreateWindow(...).
#pragma once

#include <SDL.h>

namespace nuerata {

// The functions the window host calls, by their names without the SDL_ prefix.
#define NUERATA_SDL_VIDEO_FUNCTIONS(X) \
    X(SetHint)                         \
    X(GetError)                        \
    X(InitSubSystem)                   \
    X(QuitSubSystem)                   \
    X(WasInit)                         \
    X(Quit)                            \
    X(GetDisplayUsableBounds)          \
    X(CreateWindow)                    \
    X(DestroyWindow)                   \
    X(ShowWindow)                      \
    X(SetWindowMinimumSize)            \
    X(GetWindowFlags)                  \
    X(SetWindowFullscreen)             \
    X(SetWindowIcon)                   \
    X(CreateRGBSurfaceWithFormatFrom)  \
    X(FreeSurface)                     \
    X(CreateRenderer)                  \
    X(DestroyRenderer)                 \
    X(GetRendererOutputSize)           \
    X(CreateTexture)                   \
    X(DestroyTexture)                  \
    X(SetTextureScaleMode)             \
    X(UpdateTexture)                   \
    X(SetRenderDrawColor)              \
    X(RenderClear)                     \
    X(RenderCopy)                      \
    X(RenderPresent)                   \
    X(StopTextInput)                   \
    X(SetWindowTitle)                  \
    X(SetClipboardText)                \
    X(WaitEventTimeout)

struct SdlVideo {
#define NUERATA_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    NUERATA_SDL_VIDEO_FUNCTIONS(NUERATA_SDL_POINTER)
#undef NUERATA_SDL_POINTER
};

// The functions of the SDL 2 library installed on this system, loaded once for the process; null
// when there is none (or it lacks one of them).  The library stays loaded to the end.
const SdlVideo* load_sdl_video();

}  // namespace nuerata
