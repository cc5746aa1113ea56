// A work as a picture to share: the PC-98's pixels of a small screen of this game, the header
// frame with the genre and the date above the work box with the work, 80 columns wide.
//
//     ┌ヌエラタ────────────────────────────────────┐
//     │　ジャンル：テスト札                                            2026-12-20  │
//     └──────────────────────────────────────┘
//     ┌──────────────────────────────────────┐
//     │作品：えおかきが？                                                          │
//     │　　　                                                                      │
//     └──────────────────────────────────────┘
//
// The work is written from column 9 and wrapped as the work box wraps it: a character that
// would end after column 75 starts the next line at column 9.  The box has the game's two lines
// and a third when the work needs it, so the longest work the game saves (WorkText's 198 bytes)
// shows whole; of a longer text (a damaged rata.txt line) only what fits three lines is drawn.
// Every character is drawn as the pixel display draws the screen's, in the normal style, white on
// black; a byte that opens no character shows the placeholder and a control byte a blank.  Nothing
// is drawn but the fixed frames and the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/pixels/pixel_display.hpp"

namespace nuerata {

// What a shared work shows, each text Shift-JIS; the views must outlive the drawing.
struct SharedWork {
    std::string_view text;   // the work, as WorkText holds it and rata.txt a line
    std::string_view genre;  // one line; cut to what fits before the date
    std::string_view date;   // "2026-12-20"
};

// An image as RGBA: width * height pixels, row by row from the top left, four bytes a pixel
// (red, green, blue, alpha, always opaque), as a PNG encoder or a canvas's ImageData takes it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

inline constexpr int MAX_PICTURE_SCALE = 8;
// Lines of the work box: 3 x 67 columns hold WorkText's 198 bytes however they break.
inline constexpr std::size_t MAX_WORK_LINES = 3;
// The scale a shared picture is made at, by every host alike: 1280 pixels wide, sharp on a phone.
inline constexpr int SHARE_PICTURE_SCALE = 2;

// The work's picture with every PC-98 pixel drawn as `scale` x `scale` pixels (1 to
// MAX_PICTURE_SCALE; other values are brought into that range): 640 * scale wide and
// 16 * scale high a text row, 7 rows for a work of up to two lines.
Picture draw_work_picture(const SharedWork& work, int scale);

// The frame `display` shows, 640 x 400 at `scale` as above.
Picture draw_screen_picture(const PixelDisplay& display, int scale);

}  // namespace nuerata
