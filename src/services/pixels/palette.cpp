/*
 * Picks one of the two palettes by enum or by name and measures colours by WCAG's formulas, where
 * contrast_ratio() compares the channel sums that relative_luminance() weighs from linear light.
 */
#include "services/pixels/palette.hpp"

#include <algorithm>
#include <cmath>

namespace nuerata {

namespace {

// One sRGB channel, 0-255, as linear light.
double linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const Palette& palette_of(PaletteChoice choice) {
    return choice == PaletteChoice::bright ? BRIGHT_PALETTE : PALETTE;
}

std::optional<PaletteChoice> palette_named(std::string_view name) {
    const auto found = std::find(PALETTE_NAMES.begin(), PALETTE_NAMES.end(), name);
    if (found == PALETTE_NAMES.end()) {
        return std::nullopt;
    }
    // The position in PALETTE_NAMES is the enum's value, so the two must keep one order: "bright"
    // at 1 gives PaletteChoice::bright.
    return static_cast<PaletteChoice>(found - PALETTE_NAMES.begin());
}

double relative_luminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrast_ratio(Rgb a, Rgb b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace nuerata
