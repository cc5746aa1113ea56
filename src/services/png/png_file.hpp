// Pictures as PNG files, encoded by libpng.
//
// The program links no libpng: it is loaded when a picture is first made, so that the game's
// every start does not pay for loading it and zlib, which only sharing a work needs.  (Windows'
// program has both inside it.)
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/pixels/work_picture.hpp"

namespace nuerata {

// The picture as the bytes of a PNG file, 8-bit RGB when every pixel is opaque, else RGBA; no
// time or text in it, so the same pixels give the same bytes.  Nothing when libpng refuses it,
// or cannot be loaded.
std::optional<std::vector<uint8_t>> encode_png(const Picture& picture);

// Why there is no PNG file when encode_png gives nothing.
inline constexpr const char* PNG_NOT_ENCODED = "the picture cannot be encoded as PNG";

}  // namespace nuerata
