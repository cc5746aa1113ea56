#include "build_pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/window/icon.hpp"
#include "services/pixels/pixel_display.hpp"
#include "services/png/png_file.hpp"

namespace nuerata {
namespace {

constexpr std::array<uint8_t, 4> BLACK = {0, 0, 0, 0xFF};
// Twice the PC-9801's pixels, as the window shows them at its first size.
constexpr int SCREEN_SCALE = 2;
// The circle of a maskable icon that every launcher's mask keeps: 80 % of the width.
constexpr double SAFE_RADIUS = 0.4;

const uint8_t* pixel_at(const Picture& picture, int x, int y) {
    return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
}

// The screen the game shows on a headless machine with the decks once it has read `keys` and
// waits for the next.
Picture screen_after(const PictureSources& sources, std::initializer_list<Keystroke> keys) {
    HeadlessMachine m;
    for (const DeckFile& deck : sources.decks) {
        m.directory.put(deck.name, deck.bytes);
    }
    for (const Keystroke& key : keys) {
        m.host.type(key);
    }
    try {
        run_game();
        throw std::runtime_error("the game ended without asking for a key");
    } catch (const ScriptEnded&) {
        // it waits for the next key
    }
    PixelDisplay display(PixelFormat::rgba);
    display.update(m.screen());
    return draw_screen_picture(display, SCREEN_SCALE);
}

// The first deck, then a phrase taken from the second card: a work being composed.
Picture round_screenshot(const PictureSources& sources) {
    return screen_after(sources, {return_key(), down_key(), return_key()});
}

// The screen on which the game waits for its first key: the chooser, listing the decks.
Picture chooser_preview(const PictureSources& sources) {
    return screen_after(sources, {});
}

// The icon grown by the largest whole factor that fits `size`, centred in it.
template <int size>
Picture icon_of_size(const PictureSources& /*sources*/) {
    const Picture icon = icon_picture();
    return centred(enlarged(icon, std::max(1, size / icon.width)), size);
}

Picture maskable_icon_512(const PictureSources& /*sources*/) {
    return maskable_icon(512);
}

Picture favicon(const PictureSources& /*sources*/) {
    return icon_picture();
}

// How far from the square picture's centre its farthest lit (not black) pixel reaches, in pixels.
double lit_reach(const Picture& picture) {
    const double centre = picture.width / 2.0;
    const auto farthest = [centre](int at) {
        return std::max(std::abs(at - centre), std::abs(at + 1 - centre));
    };
    double reach = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* pixel = pixel_at(picture, x, y);
            if (!std::equal(pixel, pixel + 3, BLACK.begin())) {
                reach = std::max(reach, std::hypot(farthest(x), farthest(y)));
            }
        }
    }
    return reach;
}

void put_u16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

constexpr std::array<PictureFile, 6> PICTURE_FILES = {{
    {"round.png", round_screenshot, false},
    {"icon-192.png", icon_of_size<192>, false},
    {"icon-512.png", icon_of_size<512>, false},
    {"icon-maskable.png", maskable_icon_512, false},
    {"favicon.ico", favicon, true},
    {"og-image.png", chooser_preview, false},
}};

}  // namespace

std::span<const PictureFile> picture_files() {
    return PICTURE_FILES;
}

const PictureFile* find_picture_file(std::string_view name) {
    const auto* found = std::find_if(PICTURE_FILES.begin(), PICTURE_FILES.end(),
                                     [name](const PictureFile& file) { return file.name == name; });
    return found == PICTURE_FILES.end() ? nullptr : found;
}

Picture enlarged(const Picture& picture, int factor) {
    Picture out{picture.width * factor, picture.height * factor, {}};
    out.rgba.reserve(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* pixel = pixel_at(picture, x / factor, y / factor);
            out.rgba.insert(out.rgba.end(), pixel, pixel + 4);
        }
    }
    return out;
}

Picture centred(const Picture& picture, int size) {
    Picture out{size, size, {}};
    out.rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    const int left = (size - picture.width) / 2;
    const int top = (size - picture.height) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int from_x = x - left;
            const int from_y = y - top;
            const bool inside =
                from_x >= 0 && from_x < picture.width && from_y >= 0 && from_y < picture.height;
            const uint8_t* pixel = inside ? pixel_at(picture, from_x, from_y) : BLACK.data();
            out.rgba.insert(out.rgba.end(), pixel, pixel + 4);
        }
    }
    return out;
}

Picture icon_picture() {
    Picture icon{ICON_SIZE, ICON_SIZE, {}};
    for (const uint32_t pixel : icon_pixels()) {
        for (const int shift : {16, 8, 0, 24}) {  // 0xAARRGGBB as red, green, blue, alpha
            icon.rgba.push_back(static_cast<uint8_t>((pixel >> shift) & 0xFF));
        }
    }
    return icon;
}

Picture maskable_icon(int size) {
    const Picture icon = icon_picture();
    const double reach = lit_reach(icon);
    const int factor =
        reach > 0 ? std::max(1, static_cast<int>(SAFE_RADIUS * size / reach)) : size / icon.width;
    return centred(enlarged(icon, factor), size);
}

std::optional<std::vector<uint8_t>> picture_file_bytes(const PictureFile& file,
                                                       const PictureSources& sources) {
    const Picture picture = file.draw(sources);
    std::optional<std::vector<uint8_t>> png = encode_png(picture);
    if (png && file.as_icon_file) {
        return ico_holding_png(*png, picture.width);
    }
    return png;
}

std::vector<uint8_t> ico_holding_png(const std::vector<uint8_t>& png, int size) {
    constexpr uint32_t HEADER_SIZE = 6;
    constexpr uint32_t ENTRY_SIZE = 16;
    std::vector<uint8_t> ico;
    put_u16(ico, 0);  // reserved
    put_u16(ico, 1);  // an icon, not a cursor
    put_u16(ico, 1);  // one image
    // Its entry: width and height (0 stands for 256), no palette, one plane of 32 bits a pixel,
    // and where its PNG lies.
    ico.push_back(static_cast<uint8_t>(size % 256));
    ico.push_back(static_cast<uint8_t>(size % 256));
    ico.push_back(0);  // colours of a palette
    ico.push_back(0);  // reserved
    put_u16(ico, 1);
    put_u16(ico, 32);
    put_u32(ico, static_cast<uint32_t>(png.size()));
    put_u32(ico, HEADER_SIZE + ENTRY_SIZE);
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

}  // namespace nuerata
