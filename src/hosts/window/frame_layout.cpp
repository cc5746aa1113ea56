#include "hosts/window/frame_layout.hpp"

#include <algorithm>

namespace nuerata {

int opening_scale(const SDL_Rect& usable) {
    constexpr int preferred = 2;
    return usable.w >= preferred * FRAME_WIDTH && usable.h >= preferred * FRAME_HEIGHT ? preferred
                                                                                       : 1;
}

SDL_Rect frame_placement(int width, int height) {
    const int scale = std::min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
    int frame_width = scale * FRAME_WIDTH;
    int frame_height = scale * FRAME_HEIGHT;
    if (scale == 0) {
        // 640 x 400 is 8 x 5: the side that runs short sets the size.
        frame_width = std::min(width, height * FRAME_WIDTH / FRAME_HEIGHT);
        frame_height = frame_width * FRAME_HEIGHT / FRAME_WIDTH;
    }
    return {(width - frame_width) / 2, (height - frame_height) / 2, frame_width, frame_height};
}

namespace {

// The first window pixel, counted from the placed frame's edge, that shows frame pixel `first`
// or one after it.
int first_showing(int first, int frame_size, int placed_size) {
    return (first * placed_size + frame_size - 1) / frame_size;
}

}  // namespace

SDL_Rect window_area(const SDL_Rect& place, const PixelRect& area) {
    const int left = first_showing(area.x, FRAME_WIDTH, place.w);
    const int right = first_showing(area.x + area.width, FRAME_WIDTH, place.w);
    const int top = first_showing(area.y, FRAME_HEIGHT, place.h);
    const int bottom = first_showing(area.y + area.height, FRAME_HEIGHT, place.h);
    return {place.x + left, place.y + top, right - left, bottom - top};
}

}  // namespace nuerata
