// The palettes and WCAG's contrast of their colours against the black of the screen.
#include "services/pixels/palette.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace nuerata {
namespace {

constexpr Rgb BLACK{0, 0, 0};

TEST(ContrastRatio, MatchesWcagFigures) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {{255, 255, 255}, BLACK, 21.0},
        {BLACK, {255, 255, 255}, 21.0},  // either way round
        {BLACK, BLACK, 1.0},
        {{0, 0, 255}, BLACK, 2.44},
        {{255, 0, 0}, BLACK, 5.25},
        {{0, 255, 0}, BLACK, 15.3},
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // #777 on white, just short of 4.5
        {{10, 10, 10}, BLACK, 1.06},               // below the sRGB curve's linear knee
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01)
            << int(c.a.red) << "," << int(c.a.green) << "," << int(c.a.blue);
    }
}

TEST(BrightPalette, LiftsEveryColourToTextContrastAndKeepsTheIndices) {
    for (std::size_t i = 1; i < BRIGHT_PALETTE.size(); ++i) {
        EXPECT_GE(contrast_ratio(BRIGHT_PALETTE[i], BLACK), 4.5) << "colour " << i;
        // Each stays the PC-98 colour it stands for: the same channels strongest.
        const Rgb pc98 = PALETTE[i];
        const Rgb bright = BRIGHT_PALETTE[i];
        EXPECT_EQ(pc98.red == 255, bright.red == 255) << "colour " << i;
        EXPECT_EQ(pc98.green == 255, bright.green == 255) << "colour " << i;
        EXPECT_EQ(pc98.blue == 255, bright.blue == 255) << "colour " << i;
    }
    EXPECT_EQ(BRIGHT_PALETTE[0], BLACK);
    EXPECT_LT(contrast_ratio(PALETTE[1], BLACK), 4.5) << "the PC-98's blue is the one lifted";
}

TEST(PaletteNames, NameTheTwoPalettes) {
    EXPECT_EQ(palette_named("pc98"), PaletteChoice::pc98);
    EXPECT_EQ(palette_named("bright"), PaletteChoice::bright);
    for (const char* name : {"", "PC98", "brigh", "bright ", "pc-98"}) {
        EXPECT_EQ(palette_named(name), std::nullopt) << '"' << name << '"';
    }
    EXPECT_EQ(&palette_of(PaletteChoice::pc98), &PALETTE);
    EXPECT_EQ(&palette_of(PaletteChoice::bright), &BRIGHT_PALETTE);
}

}  // namespace
}  // namespace nuerata
