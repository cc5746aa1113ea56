// The page benchmark's peer: the least an emscripten page does to show a frame, a 640 x 400
// RGBA frame drawn into the canvas with one putImageData.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, show_frame, (const uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('screen');
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
});
// clang-format on

int main() {
    constexpr int width = 640;
    constexpr int height = 400;
    std::vector<uint8_t> rgba(width * height * 4);
    for (int i = 0; i < width * height; ++i) {
        rgba[i * 4] = static_cast<uint8_t>(i % width);
        rgba[i * 4 + 3] = 255;
    }
    show_frame(rgba.data(), width, height);
    return 0;
}
