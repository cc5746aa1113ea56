// The pixel display's frame and glyphs as text, for tests that compare them readably, and the
// frame as an image file for a person to look at when a comparison fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/pixels/font.hpp"
#include "services/pixels/pixel_display.hpp"

namespace nuerata::testing_support {

// A rectangle of the frame, one line a pixel row: '.' for black, the palette index otherwise.
inline std::vector<std::string> frame_art(const PixelDisplay& display, int x, int y, int width,
                                          int height) {
    std::vector<std::string> lines;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            const int index = display.index_at(column, row);
            line += index == 0 ? '.' : static_cast<char>('0' + index);
        }
        lines.push_back(line);
    }
    return lines;
}

// `columns` cells from (column, row), 1-based as on the text screen.
inline std::vector<std::string> cell_art(const PixelDisplay& display, int column, int row,
                                         int columns = 1) {
    return frame_art(display, (column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT,
                     columns * CELL_WIDTH, CELL_HEIGHT);
}

// A glyph `width` pixels wide: '#' lit, '.' dark.
inline std::vector<std::string> glyph_art(GlyphRows glyph, int width) {
    std::vector<std::string> lines;
    for (int y = 0; y < font_data::GLYPH_ROWS; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            line += (glyph[y] & (0x8000u >> x)) != 0 ? '#' : '.';
        }
        lines.push_back(line);
    }
    return lines;
}

// FNV-1a (64 bits) of the palette indices of a whole frame, row by row.
inline uint64_t frame_hash(const uint8_t* indices) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        hash = (hash ^ indices[i]) * 0x100000001B3u;
    }
    return hash;
}

inline uint64_t frame_hash(const PixelDisplay& display) {
    return frame_hash(display.indices());
}

// Writes the frame as a binary PPM image.
inline void write_ppm(const PixelDisplay& display, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << FRAME_WIDTH << ' ' << FRAME_HEIGHT << "\n255\n";
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        const Rgb& colour = PALETTE[display.indices()[i]];
        out.put(static_cast<char>(colour.red))
            .put(static_cast<char>(colour.green))
            .put(static_cast<char>(colour.blue));
    }
}

}  // namespace nuerata::testing_support
