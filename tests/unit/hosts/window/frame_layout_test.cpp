// Where the 640 x 400 frame goes in the window: a whole scale where it fills nearly all the
// room, else all of it, centred; the scale a new window opens at; what each window pixel shows of
// the frame's, and which of them show a part of the frame.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/window/frame_layout.hpp"

namespace nuerata {
namespace {

TEST(FrameLayout, AWholeScaleWhereItFillsNinetyPercentElseAllTheRoom) {
    struct Case {
        int width, height;
        SDL_Rect expected;
    };
    const std::vector<Case> cases = {
        {640, 400, {0, 0, 640, 400}},        {1280, 800, {0, 0, 1280, 800}},
        {1400, 800, {60, 0, 1280, 800}},      // wider: bars beside
        {1279, 800, {0, 0, 1279, 799}},       // just short of twice: all of it
        {700, 430, {30, 15, 640, 400}},       // 1x fills 93 % of the 688 x 430 that fits
        {760, 475, {0, 0, 760, 475}},         // 1x would fill 84 %
        {1366, 768, {69, 0, 1228, 768}},      // a laptop's full screen: 1.92
        {1920, 1080, {96, 0, 1728, 1080}},    // full HD: 2.7, where 2 would fill 74 %
        {3840, 2160, {320, 80, 3200, 2000}},  // 5 fills 93 % of 5.4
        {1280, 2000, {0, 600, 1280, 800}},    // tall: bars above and below
        {321, 200, {0, 0, 320, 200}},         // smaller than the frame: shrunk to fit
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

// Each window pixel shows the frame's pixels it covers, in their shares: the frame drawn very
// large with square pixels and made smaller.
TEST(FrameLayout, AWindowPixelShowsTheFramePixelsItCoversInTheirShares) {
    const std::vector<PixelSpan> twice = pixel_spans(640, 1280);
    EXPECT_EQ(twice[0], (PixelSpan{0, 256}));
    EXPECT_EQ(twice[1], (PixelSpan{0, 256}));
    EXPECT_EQ(twice[1279], (PixelSpan{639, 256}));
    // 1.5: three window pixels for two frame pixels, the middle one half and half.
    const std::vector<PixelSpan> half = pixel_spans(400, 600);
    EXPECT_EQ(half[0], (PixelSpan{0, 256}));
    EXPECT_EQ(half[1], (PixelSpan{0, 128}));
    EXPECT_EQ(half[2], (PixelSpan{1, 256}));
    // Made smaller than the frame: the pixel each begins in.
    const std::vector<PixelSpan> smaller = pixel_spans(640, 320);
    EXPECT_EQ(smaller[1], (PixelSpan{2, 256}));

    for (const int placed : {641, 1000, 1228, 1279, 1728, 2560}) {
        const std::vector<PixelSpan> spans = pixel_spans(640, placed);
        ASSERT_EQ(static_cast<int>(spans.size()), placed);
        std::vector<int> width(640, 0);  // in 256ths of a window pixel
        for (std::size_t x = 0; x < spans.size(); ++x) {
            const PixelSpan span = spans[x];
            ASSERT_TRUE(span.share > 0 && span.share <= 256) << x << " of " << placed;
            ASSERT_TRUE(span.share == 256 || span.first + 1 < 640) << x << " of " << placed;
            // Soft only where an edge lies: the next pixel begins in the same frame pixel's
            // neighbour, never two window pixels soft for one edge.
            if (x > 0 && span.share < 256) {
                ASSERT_EQ(spans[x - 1].share == 256 ? spans[x - 1].first : spans[x - 1].first + 1,
                          span.first)
                    << x << " of " << placed;
                ASSERT_TRUE(x + 1 == spans.size() || spans[x + 1].first == span.first + 1);
            }
            width[span.first] += span.share;
            if (span.share < 256) {
                width[span.first + 1] += 256 - span.share;
            }
        }
        // Every frame pixel as wide as the scale makes it, give or take the rounding.
        for (int column = 0; column < 640; ++column) {
            EXPECT_NEAR(width[column], 256.0 * placed / 640, 2.0)
                << "column " << column << " at " << placed;
        }
    }
}

// A rectangle of changed cells is drawn into the window pixels that show any of it: one fewer
// would leave a pixel as it was.
TEST(FrameLayout, TheWindowAreaOfCellsIsThePixelsThatShowThem) {
    EXPECT_EQ(window_area({60, 25, 1280, 800}, {8, 16, 16, 32}).x, 60 + 16);
    EXPECT_EQ(window_area({60, 25, 1280, 800}, {8, 16, 16, 32}).h, 64);
    const std::vector<SDL_Rect> places = {
        {0, 0, 640, 400}, {60, 25, 1280, 800}, {0, 0, 1228, 768}, {96, 0, 1728, 1080}};
    const std::vector<PixelRect> areas = {
        {0, 0, 8, 16}, {632, 384, 8, 16}, {0, 0, 640, 400}, {24, 48, 80, 16}, {8, 0, 8, 400}};
    const auto shows = [](const PixelSpan& span, int first, int end) {
        const int last = span.share == 256 ? span.first : span.first + 1;
        return span.first < end && last >= first;
    };
    for (const SDL_Rect& place : places) {
        const std::vector<PixelSpan> columns = pixel_spans(FRAME_WIDTH, place.w);
        const std::vector<PixelSpan> rows = pixel_spans(FRAME_HEIGHT, place.h);
        for (const PixelRect& area : areas) {
            const SDL_Rect shown = window_area(place, area);
            for (int x = place.x; x < place.x + place.w; ++x) {
                ASSERT_EQ(x >= shown.x && x < shown.x + shown.w,
                          shows(columns[x - place.x], area.x, area.x + area.width))
                    << "column " << x << " in a frame " << place.w << " wide";
            }
            for (int y = place.y; y < place.y + place.h; ++y) {
                ASSERT_EQ(y >= shown.y && y < shown.y + shown.h,
                          shows(rows[y - place.y], area.y, area.y + area.height))
                    << "row " << y << " in a frame " << place.h << " high";
            }
        }
    }
}

}  // namespace
}  // namespace nuerata
