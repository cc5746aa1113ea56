// Where the 640 x 400 frame goes in the window: the largest whole scale that fits, centred, the
// scale a new window opens at, and which of the window's pixels show a part of the frame.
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

// A rectangle of changed cells is drawn into exactly the window pixels that show it: one more
// would draw a neighbour's pixel, one fewer leave a pixel as it was.
TEST(FrameLayout, TheWindowAreaOfCellsIsThePixelsThatShowThem) {
    EXPECT_EQ(window_area({60, 25, 1280, 800}, {8, 16, 16, 32}).x, 60 + 16);
    EXPECT_EQ(window_area({60, 25, 1280, 800}, {8, 16, 16, 32}).h, 64);
    const std::vector<SDL_Rect> places = {
        {0, 0, 640, 400}, {60, 25, 1280, 800}, {320, 80, 3200, 2000}, {110, 0, 480, 300}};
    const std::vector<PixelRect> areas = {
        {0, 0, 8, 16}, {632, 384, 8, 16}, {0, 0, 640, 400}, {24, 48, 80, 16}, {8, 0, 8, 400}};
    for (const SDL_Rect& place : places) {
        for (const PixelRect& area : areas) {
            const SDL_Rect shown = window_area(place, area);
            for (int x = place.x; x < place.x + place.w; ++x) {
                const int column = frame_pixel(x - place.x, FRAME_WIDTH, place.w);
                ASSERT_EQ(x >= shown.x && x < shown.x + shown.w,
                          column >= area.x && column < area.x + area.width)
                    << "column " << x << " in a frame " << place.w << " wide";
            }
            for (int y = place.y; y < place.y + place.h; ++y) {
                const int row = frame_pixel(y - place.y, FRAME_HEIGHT, place.h);
                ASSERT_EQ(y >= shown.y && y < shown.y + shown.h,
                          row >= area.y && row < area.y + area.height)
                    << "row " << y << " in a frame " << place.h << " high";
            }
        }
    }
}

}  // namespace
}  // namespace nuerata
