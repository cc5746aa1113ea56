// Where the 640 x 400 frame goes in the window: the largest whole scale that fits, centred, and
// the scale a new window opens at.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/window/frame_layout.hpp"

namespace nuerata {
namespace {

TEST(FrameLayout, TheLargestWholeScaleThatFitsCentred) {
    struct Case {
        int width, height;
        SDL_Rect expected;
    };
    const std::vector<Case> cases = {
        {640, 400, {0, 0, 640, 400}},
        {1280, 800, {0, 0, 1280, 800}},
        {1279, 800, {319, 200, 640, 400}},  // just short of twice: once, with bars
        {1000, 700, {180, 150, 640, 400}},
        {1920, 1080, {320, 140, 1280, 800}},  // full HD: bars on all sides
        {3840, 2160, {320, 80, 3200, 2000}},  // 5x
        {1280, 2000, {0, 600, 1280, 800}},    // tall: bars above and below
        {321, 200, {0, 0, 320, 200}},         // smaller than the frame: shrunk to fit
        {700, 300, {110, 0, 480, 300}},
    };
    for (const Case& c : cases) {
        const SDL_Rect place = frame_placement(c.width, c.height);
        EXPECT_EQ(place.x, c.expected.x) << c.width << " x " << c.height;
        EXPECT_EQ(place.y, c.expected.y) << c.width << " x " << c.height;
        EXPECT_EQ(place.w, c.expected.w) << c.width << " x " << c.height;
        EXPECT_EQ(place.h, c.expected.h) << c.width << " x " << c.height;
    }
}

TEST(FrameLayout, ANewWindowOpensAtTwiceTheFrameWhereThatFits) {
    EXPECT_EQ(opening_scale({0, 0, 1280, 800}), 2);
    EXPECT_EQ(opening_scale({0, 0, 1920, 1050}), 2);
    EXPECT_EQ(opening_scale({0, 0, 1366, 740}), 1);  // a laptop screen with its panel
    EXPECT_EQ(opening_scale({0, 0, 1024, 768}), 1);
    EXPECT_EQ(opening_scale({0, 0, 600, 400}), 1);
}

}  // namespace
}  // namespace nuerata
