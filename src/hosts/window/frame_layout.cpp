#include "hosts/window/frame_layout.hpp"

#include <algorithm>

namespace nuerata {

int opening_scale(const SDL_Rect& usable) {
    constexpr int preferred = 2;
    return usable.w >= preferred * FRAME_WIDTH && usable.h >= preferred * FRAME_HEIGHT ? preferred
                                                                                       : 1;
}

SDL_Rect frame_placement(int width, int height) {
    // 640 x 400 is 8 x 5: the side that runs short sets the size.
    const bool width_sets_it = width * FRAME_HEIGHT <= height * FRAME_WIDTH;
    int frame_width = width_sets_it ? width : height * FRAME_WIDTH / FRAME_HEIGHT;
    int frame_height = width_sets_it ? width * FRAME_HEIGHT / FRAME_WIDTH : height;
    const int scale = frame_width / FRAME_WIDTH;
    if (scale >= 1 && scale * FRAME_WIDTH * 10 >= frame_width * 9) {
        frame_width = scale * FRAME_WIDTH;
        frame_height = scale * FRAME_HEIGHT;
    }
    return {(width - frame_width) / 2, (height - frame_height) / 2, frame_width, frame_height};
}

std::vector<PixelSpan> pixel_spans(int frame_size, int placed_size) {
    std::vector<PixelSpan> spans(static_cast<std::size_t>(std::max(placed_size, 0)));
    // In units of 1 / placed_size of a frame pixel, window pixel x spans
    // [x * frame_size, (x + 1) * frame_size) and frame pixel p [p * placed_size, ...).
    for (int x = 0; x < placed_size; ++x) {
        const long start = static_cast<long>(x) * frame_size;
        const int first = static_cast<int>(start / placed_size);
        const long next_begins = static_cast<long>(first + 1) * placed_size;
        int share = WHOLE_SHARE;
        if (placed_size > frame_size && start + frame_size > next_begins) {
            share = static_cast<int>(((next_begins - start) * WHOLE_SHARE + frame_size / 2) /
                                     frame_size);
        }
        // A sliver too thin to count leaves the window pixel to the next frame pixel.
        spans[static_cast<std::size_t>(x)] =
            share == 0 ? PixelSpan{first + 1} : PixelSpan{first, share};
    }
    return spans;
}

namespace {

// The window pixels, counted from the placed frame's edge, that show any of the frame's pixels
// [first, end): from the one `first` begins in to the one before that `end` begins on or in.
std::pair<int, int> showing(int first, int end, int frame_size, int placed_size) {
    return {static_cast<int>(static_cast<long>(first) * placed_size / frame_size),
            static_cast<int>((static_cast<long>(end) * placed_size + frame_size - 1) / frame_size)};
}

}  // namespace

SDL_Rect window_area(const SDL_Rect& place, const PixelRect& area) {
    const auto [left, right] = showing(area.x, area.x + area.width, FRAME_WIDTH, place.w);
    const auto [top, bottom] = showing(area.y, area.y + area.height, FRAME_HEIGHT, place.h);
    return {place.x + left, place.y + top, right - left, bottom - top};
}

}  // namespace nuerata
