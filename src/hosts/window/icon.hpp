// The game's icon: a card as the game draws one, in its own glyphs and palette.  The window
// shows it; the installed icons are drawn from it too.
#pragma once

#include <cstdint>
#include <vector>

namespace nuerata {

inline constexpr int ICON_SIZE = 48;

// The icon, ICON_SIZE x ICON_SIZE pixels row by row from the top left, as 0xAARRGGBB words.
std::vector<uint32_t> icon_pixels();

}  // namespace nuerata
