// Pictures as PNG files, encoded by libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/pixels/work_picture.hpp"

namespace nuerata {

// The picture as the bytes of a PNG file, 8-bit RGB when every pixel is opaque, else RGBA; no
// time or text in it, so the same pixels give the same bytes.  Nothing when libpng refuses it.
std::optional<std::vector<uint8_t>> encode_png(const Picture& picture);

// Why there is no PNG file when encode_png gives nothing.
inline constexpr const char* PNG_NOT_ENCODED = "the picture cannot be encoded as PNG";

}  // namespace nuerata
