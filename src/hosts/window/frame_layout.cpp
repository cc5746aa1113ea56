#include "hosts/window/frame_layout.hpp"

#include <algorithm>

#include "services/pixels/pixel_display.hpp"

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

}  // namespace nuerata
