/*
 * Opens the SDL library and looks up each listed function once, on the first call; later calls
 * return the same table, or the same null.
 */
#include "hosts/window/sdl_video.hpp"

#include <dlfcn.h>

namespace nuerata {

const SdlVideo* load_sdl_video() {
    static const SdlVideo* const loaded = []() -> const SdlVideo* {
        void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static SdlVideo sdl;
        // One name not found refuses the whole table, so callers need not test single pointers.
        bool complete = true;
#define NUERATA_SDL_FIND(name)                                                       \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(::dlsym(library, "SDL_" #name)); \
    complete = complete && sdl.name != nullptr;
        NUERATA_SDL_VIDEO_FUNCTIONS(NUERATA_SDL_FIND)
#undef NUERATA_SDL_FIND
        return complete ? &sdl : nullptr;
    }();
    return loaded;
}

}  // namespace nuerata
