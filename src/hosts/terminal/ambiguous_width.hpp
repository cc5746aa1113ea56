// How wide a terminal draws characters of ambiguous East Asian width (box drawing, "…", Greek,
// Cyrillic, most symbols): the terminal session measures it, the renderer draws by it.
#pragma once

#include <cstdint>

namespace nuerata {

enum class AmbiguousWidth : uint8_t { narrow, wide };

}  // namespace nuerata
