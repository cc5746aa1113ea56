// The picture a window shows of the pixel display's frame placed in it, as a person would draw
// it: at a whole scale each pixel of the frame a square of the window's; at any other each window
// pixel the average of the frame's pixels it covers, each by its share; black around it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "services/pixels/pixel_display.hpp"

namespace nuerata::testing_support {

struct Placement {
    int x = 0, y = 0, width = FRAME_WIDTH, height = FRAME_HEIGHT;
};

// The channel at bit `shift` (16 red, 8 green, 0 blue) of window pixel (x, y) of the placed
// frame, counted from the frame's top left corner.
inline double placed_channel(const PixelDisplay& frame, const Placement& place, int x, int y,
                             int shift) {
    const double scale_x = static_cast<double>(place.width) / FRAME_WIDTH;
    const double scale_y = static_cast<double>(place.height) / FRAME_HEIGHT;
    // The part of frame pixel `pixel` that window pixel `at` covers, at `scale`.
    const auto overlap = [](int pixel, int at, double scale) {
        return std::min(pixel + 1.0, (at + 1) / scale) - std::max(1.0 * pixel, at / scale);
    };
    double sum = 0;
    for (int row = static_cast<int>(y / scale_y); row < FRAME_HEIGHT && row < (y + 1) / scale_y;
         ++row) {
        for (int column = static_cast<int>(x / scale_x);
             column < FRAME_WIDTH && column < (x + 1) / scale_x; ++column) {
            const Rgb colour = PALETTE[frame.index_at(column, row)];
            const int value = shift == 16 ? colour.red : shift == 8 ? colour.green : colour.blue;
            sum += overlap(column, x, scale_x) * overlap(row, y, scale_y) * value;
        }
    }
    return sum * scale_x * scale_y;
}

// The first pixel of `pixels` (width x height, 0xRRGGBB row by row) that differs from the
// picture of `frame` at `place` by more than 2 in a channel; none when it shows that picture.
inline std::optional<std::pair<int, int>> first_misplaced_pixel(const std::vector<uint32_t>& pixels,
                                                                int width, int height,
                                                                const PixelDisplay& frame,
                                                                const Placement& place) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= place.x && y >= place.y && x < place.x + place.width &&
                                y < place.y + place.height;
            for (const int shift : {16, 8, 0}) {
                const double expected =
                    inside ? placed_channel(frame, place, x - place.x, y - place.y, shift) : 0;
                const auto shown = static_cast<int>(
                    (pixels[static_cast<std::size_t>(y * width + x)] >> shift) & 0xFF);
                if (std::abs(shown - expected) > 2) {
                    return std::pair{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace nuerata::testing_support
