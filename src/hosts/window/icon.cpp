/*
 * Draws a small boxed card on a text screen, renders it through the pixel display and copies out
 * the frame's top-left 48 x 48 corner.
 */
#include "hosts/window/icon.hpp"

#include "services/pixels/pixel_display.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

std::vector<uint32_t> icon_pixels() {
    // Three rows of three full-width characters: 48 x 48 pixels.
    TextScreen screen;
    screen.move_to(1, 1);
    screen.write("┌─┐"_sjis, STYLE_NORMAL, true);
    screen.move_to(1, 2);
    screen.write("│"_sjis, STYLE_NORMAL, true);
    screen.write("ヌ"_sjis, STYLE_HIGHLIGHT, true);
    screen.write("│"_sjis, STYLE_NORMAL, true);
    screen.move_to(1, 3);
    screen.write("└─┘"_sjis, STYLE_NORMAL, true);
    PixelDisplay display(PixelFormat::argb8888);
    display.update(screen);
    std::vector<uint32_t> icon;
    icon.reserve(ICON_SIZE * ICON_SIZE);
    // Frame rows start FRAME_WIDTH pixels apart, so the corner is taken row by row; one straight
    // copy would run on along the first row.
    for (int y = 0; y < ICON_SIZE; ++y) {
        const uint32_t* row = display.pixels() + y * FRAME_WIDTH;
        icon.insert(icon.end(), row, row + ICON_SIZE);
    }
    return icon;
}

}  // namespace nuerata
