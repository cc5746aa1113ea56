// The naive SDL program the window's cost per key is measured beside: a window showing a
// 640 x 400 streaming texture at SCALE times its size (2 unless told: 1280 x 800), and on every
// key press the whole texture changed, uploaded and presented.  It takes the software renderer
// on the window's own surface, as the game's window does, so the two differ only in what they
// draw and send.  It runs until its window is closed or it is killed.
//
//   sdl_peer [SCALE]
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int width = 640;
    constexpr int height = 400;
    SDL_Window* window = SDL_CreateWindow("sdl_peer", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, scale * width, scale * height, 0);
    SDL_Renderer* renderer = window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture = renderer == nullptr
                               ? nullptr
                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> pixels(width * height);
    uint32_t shade = 0;
    SDL_Event event;
    bool running = true;
    while (running && SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            running = false;
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_WINDOWEVENT) {
            shade = (shade + 0x010101) & 0xFFFFFF;
            for (uint32_t& pixel : pixels) {
                pixel = 0xFF000000u | shade;
            }
            SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
