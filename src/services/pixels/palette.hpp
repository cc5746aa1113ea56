// The colours the screen is drawn in: the PC-98's own digital palette, and a bright one for
// players who find its blue hard to read on black.
//
// The PC-98's eight colours are the corners of the RGB cube, and its blue (0, 0, 255) has a
// contrast of only 2.44:1 against the black of the screen, below the 4.5:1 that WCAG asks of
// text.  The bright palette keeps every other colour and lifts blue to a light blue that reaches
// 4.5:1; every host that draws colours (the window, the page, a terminal with 24-bit colour)
// takes one of the two.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nuerata {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Eight colours indexed as the PC-98 does: blue 1, red 2, green 4.
using Palette = std::array<Rgb, 8>;

// The PC-98's digital text palette: black, blue, red, magenta, green, cyan, yellow, white.
inline constexpr Palette PALETTE = {{{0, 0, 0},
                                     {0, 0, 255},
                                     {255, 0, 0},
                                     {255, 0, 255},
                                     {0, 255, 0},
                                     {0, 255, 255},
                                     {255, 255, 0},
                                     {255, 255, 255}}};

// The same with every colour at least 4.5:1 against black: only blue is below that, and becomes
// #6666FF (4.91:1).
inline constexpr Palette BRIGHT_PALETTE = [] {
    Palette palette = PALETTE;
    palette[1] = {102, 102, 255};
    return palette;
}();

enum class PaletteChoice : uint8_t { pc98, bright };
// The choices' names, as the command line and the page give them, in the order of PaletteChoice.
inline constexpr std::array<std::string_view, 2> PALETTE_NAMES = {"pc98", "bright"};

const Palette& palette_of(PaletteChoice choice);
// The choice a name of PALETTE_NAMES gives; nothing for any other.
std::optional<PaletteChoice> palette_named(std::string_view name);

// WCAG 2's relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double relative_luminance(Rgb colour);
// WCAG 2's contrast ratio of two colours, from 1 to 21.
double contrast_ratio(Rgb a, Rgb b);

}  // namespace nuerata
