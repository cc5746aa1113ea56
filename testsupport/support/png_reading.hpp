// PNG files read back with libpng, for tests that compare what a program wrote with the pictures
// drawn natively.
#pragma once

#include <filesystem>
#include <optional>

#include "services/pixels/work_picture.hpp"

namespace nuerata::testing_support {

// The PNG file's pixels as RGBA; nothing when it is no PNG libpng can read.
std::optional<Picture> read_png(const std::filesystem::path& path);

}  // namespace nuerata::testing_support
