#include "services/png/png_file.hpp"

#ifndef _WIN32
#include <dlfcn.h>
#endif
#include <png.h>

namespace nuerata {

namespace {

// The functions of libpng the pictures are made with.
struct Png {
    decltype(&png_image_write_to_memory) image_write_to_memory = nullptr;
    decltype(&png_image_free) image_free = nullptr;
};

#ifdef _WIN32
// Windows' program has libpng inside it: there is nothing to load.
const Png* load_png() {
    static const Png png{png_image_write_to_memory, png_image_free};
    return &png;
}
#else
// libpng 1.6 as installed on this system, loaded once for the process; null when there is none.
const Png* load_png() {
    static const Png* const loaded = []() -> const Png* {
        void* library = ::dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static Png png;
        png.image_write_to_memory = reinterpret_cast<decltype(png.image_write_to_memory)>(
            ::dlsym(library, "png_image_write_to_memory"));
        png.image_free =
            reinterpret_cast<decltype(png.image_free)>(::dlsym(library, "png_image_free"));
        return png.image_write_to_memory != nullptr && png.image_free != nullptr ? &png : nullptr;
    }();
    return loaded;
}
#endif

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
    const Png* const png = load_png();
    if (png == nullptr) {
        return std::nullopt;
    }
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
    if (png->image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) == 0) {
        png->image_free(&image);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (png->image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr) == 0) {
        png->image_free(&image);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace nuerata
