/*
 * Encodes a picture in memory through libpng's simplified API and only then opens the file, so a
 * failed encoding leaves whatever is at the path untouched.
 */
#include "services/png/png_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nuerata {

std::optional<std::vector<uint8_t>> encode_png(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // Counted in components, one byte each here, so a row of 640 pixels is 2560; a positive stride
    // means the top row comes first.
    const png_int_32 stride = picture.width * 4;
    png_alloc_size_t size = 0;
    // The first call only measures.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), stride,
                                  nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), stride,
                                  nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    const std::optional<std::vector<uint8_t>> bytes = encode_png(picture);
    if (!bytes) {
        error = "the picture cannot be encoded as PNG";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    // Kept before fclose(), which may overwrite errno. The close is checked as well, because
    // buffered bytes may fail to reach the file only then.
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        return true;
    }
    // After a complete fwrite() the failure came from fclose(), so the current errno is the
    // reason.
    error = std::strerror(written ? errno : write_errno);
    std::remove(path.c_str());
    return false;
}

}  // namespace nuerata
