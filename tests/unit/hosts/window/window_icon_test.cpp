// The installed icons are the icon the window shows, drawn by the pixel display: a card with its
// phrase highlighted, 48 x 48, as a PNG file and as a scalable SVG of its pixels.  When they
// differ, the test writes what it drew into the build folder, to be looked at and, when right,
// copied over desktop/icons/.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/window/icon.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;

uint32_t crc32(const std::string& bytes) {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void put_u32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void put_chunk(std::string& out, const std::string& type, const std::string& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    out += type + data;
    put_u32(out, crc32(type + data));
}

// An RGB PNG of the pixels (0xAARRGGBB), its image data in one uncompressed zlib block.
std::string png_of(const std::vector<uint32_t>& pixels, int size) {
    std::string rows;
    for (int y = 0; y < size; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = pixels[static_cast<std::size_t>(y * size + x)];
            rows += static_cast<char>(pixel >> 16);
            rows += static_cast<char>(pixel >> 8);
            rows += static_cast<char>(pixel);
        }
    }
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char byte : rows) {
        a = (a + static_cast<uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    const auto length = static_cast<uint16_t>(rows.size());
    std::string zlib = {'\x78', '\x01', '\x01'};  // the last block, stored
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib += rows;
    put_u32(zlib, b << 16 | a);

    std::string header;
    put_u32(header, static_cast<uint32_t>(size));
    put_u32(header, static_cast<uint32_t>(size));
    header += std::string{'\x08', '\x02', '\0', '\0', '\0'};  // 8-bit RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib);
    put_chunk(png, "IEND", "");
    return png;
}

// An SVG of the pixels: a black square and a white rectangle for each run of lit pixels in a
// row (the icon has only those two colours).
std::string svg_of(const std::vector<uint32_t>& pixels, int size) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\" shape-rendering=\"crispEdges\">\n"
        << "<rect width=\"" << size << "\" height=\"" << size << "\" fill=\"#000\"/>\n";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size;) {
            const auto lit = [&](int column) {
                return (pixels[static_cast<std::size_t>(y * size + column)] & 0xFFFFFF) != 0;
            };
            if (!lit(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size && lit(x)) {
                ++x;
            }
            svg << "<rect x=\"" << start << "\" y=\"" << y << "\" width=\"" << x - start
                << "\" height=\"1\" fill=\"#fff\"/>\n";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

TEST(WindowIcon, IsACardWithItsPhraseHighlightedInTwoColours) {
    const std::vector<uint32_t> icon = icon_pixels();
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(ICON_SIZE * ICON_SIZE));
    const auto at = [&](int x, int y) { return icon[static_cast<std::size_t>(y * ICON_SIZE + x)]; };
    for (const uint32_t pixel : icon) {
        EXPECT_TRUE(pixel == 0xFF000000u || pixel == 0xFFFFFFFFu) << std::hex << pixel;
    }
    EXPECT_EQ(at(0, 0), 0xFF000000u);    // outside the frame
    EXPECT_EQ(at(7, 7), 0xFFFFFFFFu);    // the frame's top left corner
    EXPECT_EQ(at(39, 39), 0xFFFFFFFFu);  // and its bottom right one
    EXPECT_EQ(at(24, 7), 0xFFFFFFFFu);   // its top edge, joined
    EXPECT_EQ(at(16, 16), 0xFFFFFFFFu);  // the highlighted phrase's corner
    EXPECT_EQ(at(12, 24), 0xFF000000u);  // between the frame and the phrase
}

TEST(WindowIcon, TheInstalledIconsAreTheWindowsIcon) {
    const std::vector<uint32_t> icon = icon_pixels();
    struct File {
        fs::path path;
        std::string drawn;
    };
    const fs::path icons = testing_support::source_folder() / "desktop/icons";
    for (const File& file : {File{"48x48/nuerata.png", png_of(icon, ICON_SIZE)},
                             File{"scalable/nuerata.svg", svg_of(icon, ICON_SIZE)}}) {
        if (testing_support::read_file(icons / file.path) == file.drawn) {
            continue;
        }
        const fs::path drawn = testing_support::build_folder() / "tests/window-icon" / file.path;
        fs::create_directories(drawn.parent_path());
        testing_support::write_file(drawn, file.drawn);
        ADD_FAILURE() << icons / file.path << " is not the window's icon; it is drawn in " << drawn;
    }
}

}  // namespace
}  // namespace nuerata
