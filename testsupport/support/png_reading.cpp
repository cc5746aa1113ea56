/*
 * Reads a PNG file into RGBA pixels in libpng's two steps, header first and pixels after.
 */
#include "support/png_reading.hpp"

#include <png.h>

namespace nuerata::testing_support {

std::optional<Picture> read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Set between the steps: PNG_IMAGE_SIZE and the conversion both follow it.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs the rows without gaps.
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

}  // namespace nuerata::testing_support
