#include "hosts/window/icon.hpp"

#include "hosts/pixels/pixel_display.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

std::vector<uint32_t> icon_pixels() {
    // Three rows of three full-width characters: 48 x 48 pixels.
    TextScreen screen;
    const char* const rows[] = {"┌─┐"_sjis, "│ヌ│"_sjis, "└─┘"_sjis};
    for (int row = 0; row < 3; ++row) {
        screen.move_to(1, row + 1);
        screen.write(rows[row], STYLE_HIGHLIGHT, true);
    }
    PixelDisplay display(PixelFormat::argb8888);
    display.update(screen);
    std::vector<uint32_t> icon;
    icon.reserve(ICON_SIZE * ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        const uint32_t* row = display.pixels() + y * FRAME_WIDTH;
        icon.insert(icon.end(), row, row + ICON_SIZE);
    }
    return icon;
}

}  // namespace nuerata
