// Where the 640 x 400 frame of the pixel display goes in a window: whole multiples of its
// pixels, so that every pixel of the PC-98 screen is the same square of the window's pixels.
// Pure arithmetic.
#pragma once

#include <SDL.h>

#include "services/pixels/pixel_display.hpp"

namespace nuerata {

// The scale a new window opens at on a screen whose free area is `usable`: twice the frame, or
// the frame itself when that does not fit.
int opening_scale(const SDL_Rect& usable);

// The frame's place in a drawing area of `width` x `height` pixels: at the largest whole scale
// that fits, centred, the rest left to black bars.  In an area smaller than the frame itself it
// is shrunk to fit, in its own proportions.
SDL_Rect frame_placement(int width, int height);

// The frame's pixel (column or row) that the window's pixel `offset` pixels into the placed frame
// shows, where `frame_size` pixels of the frame take `placed_size` of the window: the one it
// lies in, so a whole scale makes every frame pixel a square.
inline int frame_pixel(int offset, int frame_size, int placed_size) {
    return offset * frame_size / placed_size;
}

// The window's pixels that show `area` of the frame placed at `place`: exactly those whose
// frame_pixel lies in it.
SDL_Rect window_area(const SDL_Rect& place, const PixelRect& area);

}  // namespace nuerata
