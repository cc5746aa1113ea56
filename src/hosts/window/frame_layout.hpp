// Where the 640 x 400 frame of the pixel display goes in a window, and which of the frame's
// pixels each of the window's shows.  Pure arithmetic.
//
// The frame takes a whole multiple of its pixels where that fills nearly all the window, so that
// every pixel of the PC-98 screen is the same square of the window's pixels; else it takes all
// the room it has, each window pixel the average of the frame's that it covers, as though the
// frame were drawn very large with square pixels and made smaller.  An edge between two of the
// frame's pixels is then at most one window pixel soft, and every pixel keeps its width: nearest
// pixels alone would make every second or third column twice as wide as the others.
#pragma once

#include <SDL.h>

#include <vector>

#include "services/pixels/pixel_display.hpp"

namespace nuerata {

// The scale a new window opens at on a screen whose free area is `usable`: twice the frame, or
// the frame itself when that does not fit.
int opening_scale(const SDL_Rect& usable);

// The frame's place in a drawing area of `width` x `height` pixels, centred: at the largest
// whole scale that fits where that fills at least 90 % of the width or the height it could
// fill, else as large as fits, in its own proportions; the rest is left to black bars.
SDL_Rect frame_placement(int width, int height);

// What a window pixel shows of the frame along one side: the frame pixel `first` it begins in,
// and that pixel's share of it in 256ths; the rest of it is the next pixel's.
struct PixelSpan {
    int first = 0;
    int share = 256;

    bool operator==(const PixelSpan&) const = default;
};

inline constexpr int WHOLE_SHARE = 256;

// The spans of the `placed_size` window pixels that show the `frame_size` pixels of one side of
// the frame.  Where the frame is made smaller than itself each shows the pixel it begins in.
std::vector<PixelSpan> pixel_spans(int frame_size, int placed_size);

// The window's pixels that show any of `area` of the frame placed at `place`.
SDL_Rect window_area(const SDL_Rect& place, const PixelRect& area);

}  // namespace nuerata
