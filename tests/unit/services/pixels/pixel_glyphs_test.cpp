// The glyphs the pixel display draws: the fonts reached from Shift-JIS, the NEC box-drawing
// row drawn by rule, and the placeholder for what has no glyph.
#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "services/pixels/font.hpp"
#include "support/pixel_art.hpp"

namespace nuerata {
namespace {

using testing_support::glyph_art;
using Art = std::vector<std::string>;

bool is_lit(GlyphRows glyph, int x, int y) {
    return (glyph[y] & (0x8000u >> x)) != 0;
}

bool is_blank(GlyphRows glyph, int width) {
    return glyph_art(glyph, width) == glyph_art(blank_glyph(), width);
}

TEST(JisCode, FollowsShiftJisArithmetic) {
    struct Case {
        uint8_t lead, trail;
        int jis;
    };
    const Case cases[] = {
        {0x81, 0x40, 0x2121},  // the first code: the full-width space
        {0x81, 0x7E, 0x215F},  // the last trail byte below the gap at 0x7F
        {0x81, 0x80, 0x2160},  // the first one above it
        {0x81, 0x9E, 0x217E},  // the end of an odd row
        {0x81, 0x9F, 0x2221},  // the start of the even row of the same lead byte
        {0x81, 0xFC, 0x227E}, {0x8E, 0x9A, 0x3B7A},  // 字
        {0x9F, 0xFC, 0x5E7E},                        // the end of the first lead range
        {0xE0, 0x40, 0x5F21},                        // the start of the second
        {0xEA, 0xA4, 0x7426},                        // the last character of JIS X 0208
        {0xEF, 0xFC, 0x7E7E}, {0xF0, 0x40, 0},       // the user-defined area lies beyond JIS X 0208
        {0xFA, 0x40, 0},                             // so do IBM's extra characters
        {0x81, 0x7F, 0},                             // 0x7F ends no character
        {0x41, 0x40, 0},                             // 0x41 opens none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jis_code(c.lead, c.trail), c.jis) << std::hex << int{c.lead} << int{c.trail};
    }
}

TEST(FontGlyphs, TheFontsAreComplete) {
    int wide = 0;
    for (int row = 0x21; row <= 0x7E; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            wide += font_glyph(row << 8 | cell) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(wide, 6879);  // every character of JIS X 0208
    EXPECT_EQ(font_glyph(0x2120), nullptr);
    EXPECT_EQ(font_glyph(0x7F21), nullptr);
    for (int byte = 0x21; byte <= 0xDF; ++byte) {
        if (byte <= 0x7E || byte >= 0xA1) {
            EXPECT_FALSE(is_blank(narrow_glyph(static_cast<uint8_t>(byte)), 8)) << byte;
        }
    }
}

TEST(FontGlyphs, TwoByteCharactersShowTheirJisGlyph) {
    for (const auto& [lead, trail] : std::vector<std::pair<uint8_t, uint8_t>>{
             {0x81, 0x40}, {0x82, 0xA0}, {0x8E, 0x9A}, {0x9F, 0xFC}, {0xE0, 0x40}, {0xEA, 0xA4}}) {
        const int jis = jis_code(lead, trail);
        ASSERT_NE(font_glyph(jis), nullptr) << std::hex << jis;
        EXPECT_EQ(wide_glyph(lead, trail), font_glyph(jis)) << std::hex << jis;
    }
}

TEST(FontGlyphs, LookAsOnThePc98) {
    struct Case {
        std::string what;
        GlyphRows glyph;
        int width;
        Art art;
    };
    const Case cases[] = {
        {"0x5C, the yen sign",
         narrow_glyph(0x5C),
         8,
         {"#.....#.", "#.....#.", ".#...#..", ".#...#..", ".#...#..", "..#.#...", "..#.#...",
          "#######.", "...#....", "#######.", "...#....", "...#....", "...#....", "...#....",
          "........", "........"}},
        {"0x7E, the overline",
         narrow_glyph(0x7E),
         8,
         {"########", "........", "........", "........", "........", "........", "........",
          "........", "........", "........", "........", "........", "........", "........",
          "........", "........"}},
        {"0xB1, half-width katakana a",
         narrow_glyph(0xB1),
         8,
         {"........", "........", "#######.", "......#.", "...#..#.", "...#..#.", "...#.#..",
          "...##...", "...#....", "...#....", "..#.....", "..#.....", ".#......", "#.......",
          "........", "........"}},
        {"0x8E9A, the kanji for character",
         wide_glyph(0x8E, 0x9A),
         16,
         {"........#.......", "........#.......", ".##############.", ".#............#.",
          ".#............#.", "....########....", "..........#.....", "........##......",
          "........#.......", ".###############", "........#.......", "........#.......",
          "........#.......", "........#.......", "........#.......", ".......##......."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyph_art(c.glyph, c.width), c.art) << c.what;
    }
}

TEST(Placeholders, ShowForWhatHasNoGlyph) {
    for (const int byte : {0x80, 0x81, 0x9F, 0xA0, 0xE0, 0xFD, 0xFE, 0xFF}) {
        EXPECT_EQ(narrow_glyph(static_cast<uint8_t>(byte)), narrow_placeholder()) << byte;
    }
    const std::pair<uint8_t, uint8_t> pairs[] = {
        {0xF0, 0x40}, {0xF9, 0xFC},  // the user-defined area
        {0x87, 0x40}, {0x87, 0x9C},  // NEC's circled numbers and units
        {0x85, 0x40},                // a row JIS X 0208 leaves empty
        {0x86, 0xA1}, {0x86, 0xEE},  // beside the box-drawing row
        {0xEA, 0xA5},                // after the last character
        {0xFA, 0x40}, {0xFC, 0x4B},  // IBM's extra characters
    };
    for (const auto& [lead, trail] : pairs) {
        EXPECT_EQ(wide_glyph(lead, trail), wide_placeholder())
            << std::hex << int{lead} << int{trail};
    }
    // The geta mark 〓, and a half-width one like it: seen, and unlike any character's shape.
    EXPECT_EQ(wide_placeholder(), font_glyph(0x222E));
    EXPECT_EQ(glyph_art(narrow_placeholder(), 8),
              (Art{"........", "........", "........", ".######.", ".######.", ".######.",
                   "........", "........", "........", "........", ".######.", ".######.",
                   ".######.", "........", "........", "........"}));
}

TEST(Placeholders, ControlBytesAreBlank) {
    for (const int byte : {0x00, 0x07, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F}) {
        EXPECT_TRUE(is_blank(narrow_glyph(static_cast<uint8_t>(byte)), 8)) << byte;
    }
    EXPECT_TRUE(is_blank(narrow_glyph(' '), 8));
}

// The NEC box-drawing row: Shift-JIS 0x86A2 + n is U+2500 + n.
GlyphRows box(int n) {
    return wide_glyph(0x86, static_cast<uint8_t>(0xA2 + n));
}

TEST(BoxGlyphs, AreTheFontsOwnWhereJisHasTheSameCharacter) {
    // JIS X 0208 row 8, 0x2821 on, by their place in Unicode's box drawing.
    const int row_eight[] = {0x00, 0x02, 0x0C, 0x10, 0x18, 0x14, 0x1C, 0x2C, 0x24, 0x34, 0x3C,
                             0x01, 0x03, 0x0F, 0x13, 0x1B, 0x17, 0x23, 0x33, 0x2B, 0x3B, 0x4B,
                             0x20, 0x2F, 0x28, 0x37, 0x3F, 0x1D, 0x30, 0x25, 0x38, 0x42};
    int jis = 0x2821;
    for (const int n : row_eight) {
        ASSERT_NE(font_glyph(jis), nullptr);
        EXPECT_EQ(glyph_art(box(n), 16), glyph_art(font_glyph(jis), 16))
            << "U+25" << std::hex << n << ", JIS " << jis;
        ++jis;
    }
}

// The weight (0 none, 1 light, 2 heavy) of each arm of the solid box glyphs, as Unicode names
// them, U+2500 to U+254B: up, down, left, right; "...." for the dashed lines.
const char* const ARMS =
    "0011 0022 1100 2200 .... .... .... .... .... .... .... .... "
    "0101 0102 0201 0202 0110 0120 0210 0220 1001 1002 2001 2002 1010 1020 2010 2020 "
    "1101 1102 2101 1201 2201 2102 1202 2202 1110 1120 2110 1210 2210 2120 1220 2220 "
    "0111 0121 0112 0122 0211 0221 0212 0222 1011 1021 1012 1022 2011 2021 2012 2022 "
    "1111 1121 1112 1122 2111 1211 2211 2121 2112 1221 1212 2122 1222 2221 2212 2222";

struct Edges {
    int up, down, left, right;
};

// The weight of the line crossing each edge, read from the glyph; -1 when the edge is lit
// anywhere but the middle rows or columns 7 and 8 that a line of that weight takes.
Edges edges_of(GlyphRows glyph) {
    auto weight = [&](auto lit) {
        int count = 0;
        for (int i = 0; i < 16; ++i) {
            count += lit(i) ? 1 : 0;
        }
        for (int i = 0; i < 16; ++i) {
            if (lit(i) != (i >= 7 && i < 7 + count)) {
                return -1;
            }
        }
        return count <= 2 ? count : -1;
    };
    return {weight([&](int x) { return is_lit(glyph, x, 0); }),
            weight([&](int x) { return is_lit(glyph, x, 15); }),
            weight([&](int y) { return is_lit(glyph, 0, y); }),
            weight([&](int y) { return is_lit(glyph, 15, y); })};
}

// How many separate pieces the lit pixels make, neighbours touching by an edge.
int pieces(GlyphRows glyph) {
    bool seen[16][16] = {};
    int count = 0;
    for (int y0 = 0; y0 < 16; ++y0) {
        for (int x0 = 0; x0 < 16; ++x0) {
            if (!is_lit(glyph, x0, y0) || seen[y0][x0]) {
                continue;
            }
            ++count;
            std::queue<std::pair<int, int>> next;
            next.push({x0, y0});
            seen[y0][x0] = true;
            while (!next.empty()) {
                const auto [x, y] = next.front();
                next.pop();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && nx < 16 && ny >= 0 && ny < 16 && is_lit(glyph, nx, ny) &&
                        !seen[ny][nx]) {
                        seen[ny][nx] = true;
                        next.push({nx, ny});
                    }
                }
            }
        }
    }
    return count;
}

TEST(BoxGlyphs, EveryJunctionMeetsItsNeighboursInTheMiddleOfItsEdges) {
    for (int n = 0; n < 76; ++n) {
        const std::string arms(ARMS + n * 5, 4);
        if (arms == "....") {
            continue;
        }
        const Edges edges = edges_of(box(n));
        EXPECT_EQ(std::to_string(edges.up) + std::to_string(edges.down) +
                      std::to_string(edges.left) + std::to_string(edges.right),
                  arms)
            << "U+25" << std::hex << n;
        EXPECT_EQ(pieces(box(n)), 1) << "U+25" << std::hex << n << " has a gap";
    }
}

TEST(BoxGlyphs, DashedLinesAreBrokenEvenlyOnTheirLine) {
    struct Case {
        int n;
        bool horizontal;
        int weight, dashes;
    };
    const Case cases[] = {{0x04, true, 1, 3},  {0x05, true, 2, 3}, {0x06, false, 1, 3},
                          {0x07, false, 2, 3}, {0x08, true, 1, 4}, {0x09, true, 2, 4},
                          {0x0A, false, 1, 4}, {0x0B, false, 2, 4}};
    for (const Case& c : cases) {
        const GlyphRows glyph = box(c.n);
        // Along the line: lit where a dash is, across all of the line's width.
        auto lit = [&](int along, int across) {
            return c.horizontal ? is_lit(glyph, along, across) : is_lit(glyph, across, along);
        };
        int dashes = 0;
        for (int along = 0; along < 16; ++along) {
            const bool on = lit(along, 7);
            dashes += on && (along == 0 || !lit(along - 1, 7)) ? 1 : 0;
            for (int across = 0; across < 16; ++across) {
                const bool on_line = across >= 7 && across < 7 + c.weight;
                EXPECT_EQ(lit(along, across), on && on_line)
                    << "U+25" << std::hex << c.n << " at " << std::dec << along << "," << across;
            }
        }
        EXPECT_EQ(dashes, c.dashes) << "U+25" << std::hex << c.n;
        // Dark at both ends, so that the gap between two cells is a gap like the others.
        EXPECT_FALSE(lit(0, 7) || lit(15, 7)) << "U+25" << std::hex << c.n;
    }
}

}  // namespace
}  // namespace nuerata
