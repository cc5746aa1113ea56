// The page benchmark's peer: the least an emscripten page does to show a frame and take keys.
// It draws a 640 x 400 RGBA frame into the canvas with one putImageData, and on every key
// press changes the whole frame and draws it again, as a naive program redraws all on a key.
#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

std::vector<uint8_t> frame(kWidth* kHeight * 4);
uint8_t shade = 0;

// clang-format off
EM_JS(void, show_frame, (const uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('screen');
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
});
EM_JS(void, listen_to_keys, (), {
    document.addEventListener('keydown', () => _peer_key_pressed());
});
// clang-format on

void draw() {
    for (int i = 0; i < kWidth * kHeight; ++i) {
        frame[i * 4] = static_cast<uint8_t>(i % kWidth + shade);
        frame[i * 4 + 1] = shade;
        frame[i * 4 + 3] = 255;
    }
    show_frame(frame.data(), kWidth, kHeight);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void peer_key_pressed() {
    shade = static_cast<uint8_t>(shade + 1);
    draw();
}

int main() {
    draw();
    listen_to_keys();
    return 0;
}
