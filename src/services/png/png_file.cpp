#include "services/png/png_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "services/paths/utf8_path.hpp"

namespace nuerata {

namespace {

bool opaque(const Picture& picture) {
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) {
        if (picture.rgba[alpha] != 0xFF) {
            return false;
        }
    }
    return true;
}

// The pixels without their alpha bytes.
std::vector<uint8_t> rgb_of(const Picture& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / 4 * 3);
    for (std::size_t pixel = 0; pixel < picture.rgba.size(); pixel += 4) {
        rgb.insert(rgb.end(), &picture.rgba[pixel], &picture.rgba[pixel + 3]);
    }
    return rgb;
}

}  // namespace

std::optional<std::vector<uint8_t>> encode_png(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    // An opaque picture without its alpha: a smaller file of the same pixels.
    const bool rgb = opaque(picture);
    const std::vector<uint8_t> rgb_pixels = rgb ? rgb_of(picture) : std::vector<uint8_t>{};
    const uint8_t* pixels = rgb ? rgb_pixels.data() : picture.rgba.data();
    image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const png_int_32 stride = picture.width * (rgb ? 3 : 4);
    png_alloc_size_t size = 0;
    // The first call only measures.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

namespace {

// The file named by the UTF-8 `path`: on Windows through its UTF-16 name, which the C library's
// narrow names cannot give whole.
std::FILE* open_for_writing(const std::string& path) {
#ifdef _WIN32
    return ::_wfopen(path_from_utf8(path).c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

void remove_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path_from_utf8(path), ignored);
}

}  // namespace

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    const std::optional<std::vector<uint8_t>> bytes = encode_png(picture);
    if (!bytes) {
        error = "the picture cannot be encoded as PNG";
        return false;
    }
    std::FILE* file = open_for_writing(path);
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        return true;
    }
    error = std::strerror(written ? errno : write_errno);
    remove_file(path);
    return false;
}

}  // namespace nuerata
