#include "services/pixels/font.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "text/sjis_chars.hpp"

namespace nuerata {

namespace {

using font_data::GLYPH_ROWS;
using Rows = std::array<uint16_t, GLYPH_ROWS>;

constexpr int GETA_JIS = 0x222E;  // 〓

// The NEC box-drawing row: Shift-JIS 0x86A2 + n is Unicode's box drawing U+2500 + n.
constexpr uint8_t BOX_LEAD = 0x86;
constexpr uint8_t BOX_FIRST_TRAIL = 0xA2;
constexpr int BOX_COUNT = 76;

// A box glyph is up to four arms from the middle of the cell, each none, light or heavy; a
// dashed line is one straight line broken into 3 or 4 dashes a cell.
constexpr uint8_t NO = 0, LIGHT = 1, HEAVY = 2;
struct BoxShape {
    uint8_t up, down, left, right;
    uint8_t dashes;
};

// In the order of the row, U+2500 first.
constexpr BoxShape BOX_SHAPES[] = {
    {NO, NO, LIGHT, LIGHT, 0},        // ─
    {NO, NO, HEAVY, HEAVY, 0},        // ━
    {LIGHT, LIGHT, NO, NO, 0},        // │
    {HEAVY, HEAVY, NO, NO, 0},        // ┃
    {NO, NO, LIGHT, LIGHT, 3},        // ┄
    {NO, NO, HEAVY, HEAVY, 3},        // ┅
    {LIGHT, LIGHT, NO, NO, 3},        // ┆
    {HEAVY, HEAVY, NO, NO, 3},        // ┇
    {NO, NO, LIGHT, LIGHT, 4},        // ┈
    {NO, NO, HEAVY, HEAVY, 4},        // ┉
    {LIGHT, LIGHT, NO, NO, 4},        // ┊
    {HEAVY, HEAVY, NO, NO, 4},        // ┋
    {NO, LIGHT, NO, LIGHT, 0},        // ┌
    {NO, LIGHT, NO, HEAVY, 0},        // ┍
    {NO, HEAVY, NO, LIGHT, 0},        // ┎
    {NO, HEAVY, NO, HEAVY, 0},        // ┏
    {NO, LIGHT, LIGHT, NO, 0},        // ┐
    {NO, LIGHT, HEAVY, NO, 0},        // ┑
    {NO, HEAVY, LIGHT, NO, 0},        // ┒
    {NO, HEAVY, HEAVY, NO, 0},        // ┓
    {LIGHT, NO, NO, LIGHT, 0},        // └
    {LIGHT, NO, NO, HEAVY, 0},        // ┕
    {HEAVY, NO, NO, LIGHT, 0},        // ┖
    {HEAVY, NO, NO, HEAVY, 0},        // ┗
    {LIGHT, NO, LIGHT, NO, 0},        // ┘
    {LIGHT, NO, HEAVY, NO, 0},        // ┙
    {HEAVY, NO, LIGHT, NO, 0},        // ┚
    {HEAVY, NO, HEAVY, NO, 0},        // ┛
    {LIGHT, LIGHT, NO, LIGHT, 0},     // ├
    {LIGHT, LIGHT, NO, HEAVY, 0},     // ┝
    {HEAVY, LIGHT, NO, LIGHT, 0},     // ┞
    {LIGHT, HEAVY, NO, LIGHT, 0},     // ┟
    {HEAVY, HEAVY, NO, LIGHT, 0},     // ┠
    {HEAVY, LIGHT, NO, HEAVY, 0},     // ┡
    {LIGHT, HEAVY, NO, HEAVY, 0},     // ┢
    {HEAVY, HEAVY, NO, HEAVY, 0},     // ┣
    {LIGHT, LIGHT, LIGHT, NO, 0},     // ┤
    {LIGHT, LIGHT, HEAVY, NO, 0},     // ┥
    {HEAVY, LIGHT, LIGHT, NO, 0},     // ┦
    {LIGHT, HEAVY, LIGHT, NO, 0},     // ┧
    {HEAVY, HEAVY, LIGHT, NO, 0},     // ┨
    {HEAVY, LIGHT, HEAVY, NO, 0},     // ┩
    {LIGHT, HEAVY, HEAVY, NO, 0},     // ┪
    {HEAVY, HEAVY, HEAVY, NO, 0},     // ┫
    {NO, LIGHT, LIGHT, LIGHT, 0},     // ┬
    {NO, LIGHT, HEAVY, LIGHT, 0},     // ┭
    {NO, LIGHT, LIGHT, HEAVY, 0},     // ┮
    {NO, LIGHT, HEAVY, HEAVY, 0},     // ┯
    {NO, HEAVY, LIGHT, LIGHT, 0},     // ┰
    {NO, HEAVY, HEAVY, LIGHT, 0},     // ┱
    {NO, HEAVY, LIGHT, HEAVY, 0},     // ┲
    {NO, HEAVY, HEAVY, HEAVY, 0},     // ┳
    {LIGHT, NO, LIGHT, LIGHT, 0},     // ┴
    {LIGHT, NO, HEAVY, LIGHT, 0},     // ┵
    {LIGHT, NO, LIGHT, HEAVY, 0},     // ┶
    {LIGHT, NO, HEAVY, HEAVY, 0},     // ┷
    {HEAVY, NO, LIGHT, LIGHT, 0},     // ┸
    {HEAVY, NO, HEAVY, LIGHT, 0},     // ┹
    {HEAVY, NO, LIGHT, HEAVY, 0},     // ┺
    {HEAVY, NO, HEAVY, HEAVY, 0},     // ┻
    {LIGHT, LIGHT, LIGHT, LIGHT, 0},  // ┼
    {LIGHT, LIGHT, HEAVY, LIGHT, 0},  // ┽
    {LIGHT, LIGHT, LIGHT, HEAVY, 0},  // ┾
    {LIGHT, LIGHT, HEAVY, HEAVY, 0},  // ┿
    {HEAVY, LIGHT, LIGHT, LIGHT, 0},  // ╀
    {LIGHT, HEAVY, LIGHT, LIGHT, 0},  // ╁
    {HEAVY, HEAVY, LIGHT, LIGHT, 0},  // ╂
    {HEAVY, LIGHT, HEAVY, LIGHT, 0},  // ╃
    {HEAVY, LIGHT, LIGHT, HEAVY, 0},  // ╄
    {LIGHT, HEAVY, HEAVY, LIGHT, 0},  // ╅
    {LIGHT, HEAVY, LIGHT, HEAVY, 0},  // ╆
    {HEAVY, LIGHT, HEAVY, HEAVY, 0},  // ╇
    {LIGHT, HEAVY, HEAVY, HEAVY, 0},  // ╈
    {HEAVY, HEAVY, HEAVY, LIGHT, 0},  // ╉
    {HEAVY, HEAVY, LIGHT, HEAVY, 0},  // ╊
    {HEAVY, HEAVY, HEAVY, HEAVY, 0},  // ╋
};

static_assert(std::size(BOX_SHAPES) == BOX_COUNT);

// Which of a cell's 16 pixels along a dashed line are lit, leftmost (topmost) in bit 15: three
// dashes of 4 with the cell's edges and the two gaps between them dark, or four dashes of 2.
constexpr uint16_t THREE_DASHES = 0x7BDE;  // .####.####.####.
constexpr uint16_t FOUR_DASHES = 0x6666;   // .##..##..##..##.

// Lights the pixels from column x0, row y0 to column x1, row y1, both included.
constexpr void fill(Rows& rows, int x0, int y0, int x1, int y1) {
    const uint16_t span = static_cast<uint16_t>((0xFFFFu >> x0) & (0xFFFFu << (15 - x1)));
    for (int y = y0; y <= y1; ++y) {
        rows[y] = static_cast<uint16_t>(rows[y] | span);
    }
}

// A line of weight w lies on the rows (or columns) 7 to 6 + w, the middle of the cell.  Each arm
// runs from its edge of the cell to the far side of the line it crosses, so that the arms meet
// without a gap and the same arm of two glyphs ends alike at the edge, where frames join.
constexpr Rows box_rows(const BoxShape& shape) {
    Rows rows{};
    const int vertical = std::max({shape.up, shape.down, LIGHT});
    const int horizontal = std::max({shape.left, shape.right, LIGHT});
    if (shape.up != NO) {
        fill(rows, 7, 0, 6 + shape.up, 6 + horizontal);
    }
    if (shape.down != NO) {
        fill(rows, 7, 7, 6 + shape.down, 15);
    }
    if (shape.left != NO) {
        fill(rows, 0, 7, 6 + vertical, 6 + shape.left);
    }
    if (shape.right != NO) {
        fill(rows, 7, 7, 15, 6 + shape.right);
    }
    if (shape.dashes != 0) {
        const uint16_t dashes = shape.dashes == 3 ? THREE_DASHES : FOUR_DASHES;
        for (int y = 0; y < GLYPH_ROWS; ++y) {
            if (shape.left != NO) {  // a horizontal line: keep the dashes' columns
                rows[y] = static_cast<uint16_t>(rows[y] & dashes);
            } else if ((dashes & (0x8000u >> y)) == 0) {  // a vertical line: keep their rows
                rows[y] = 0;
            }
        }
    }
    return rows;
}

constexpr std::array<Rows, BOX_COUNT> box_glyphs() {
    std::array<Rows, BOX_COUNT> glyphs{};
    for (int n = 0; n < BOX_COUNT; ++n) {
        glyphs[n] = box_rows(BOX_SHAPES[n]);
    }
    return glyphs;
}

constexpr std::array<Rows, BOX_COUNT> BOX_GLYPHS = box_glyphs();

constexpr Rows BLANK{};
// Half the width of the font's 〓, on the same rows: two bars of three rows each.
constexpr Rows NARROW_GETA = {0, 0, 0, 0x7E00, 0x7E00, 0x7E00, 0, 0, 0, 0, 0x7E00, 0x7E00, 0x7E00};

bool has_narrow_glyph(uint8_t byte) {
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
}

bool is_control(uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

int jis_code(uint8_t lead, uint8_t trail) {
    if (!is_sjis_pair(lead, trail)) {
        return 0;
    }
    const int row = (lead - (lead < 0xA0 ? 0x70 : 0xB0)) * 2 - (trail < 0x9F ? 1 : 0);
    const int cell = trail - (trail < 0x7F ? 0x1F : trail < 0x9F ? 0x20 : 0x7E);
    if (row < font_data::JIS_FIRST || row >= font_data::JIS_FIRST + font_data::JIS_SIDE) {
        return 0;
    }
    return row << 8 | cell;
}

std::vector<std::array<uint16_t, font_data::GLYPH_ROWS>> wide_font_glyphs() {
    std::vector<Rows> glyphs(font_data::WIDE_GLYPH_COUNT);
    for (std::size_t glyph = 0; glyph < glyphs.size(); ++glyph) {
        for (int y = 0; y < GLYPH_ROWS; ++y) {
            glyphs[glyph][y] = static_cast<uint16_t>(font_data::WIDE_LEFT_HALVES[glyph][y] << 8 |
                                                     font_data::WIDE_RIGHT_HALVES[glyph][y]);
        }
    }
    return glyphs;
}

GlyphRows font_glyph(int jis) {
    // Joined on the first call; C++ makes that once, also when threads race for it.
    static const std::vector<Rows> glyphs = wide_font_glyphs();
    const int row = (jis >> 8) - font_data::JIS_FIRST;
    const int cell = (jis & 0xFF) - font_data::JIS_FIRST;
    if (row < 0 || row >= font_data::JIS_SIDE || cell < 0 || cell >= font_data::JIS_SIDE) {
        return nullptr;
    }
    const uint16_t glyph = font_data::WIDE_INDEX[row * font_data::JIS_SIDE + cell];
    return glyph == font_data::NO_GLYPH ? nullptr : glyphs[glyph].data();
}

GlyphRows narrow_glyph(uint8_t byte) {
    if (has_narrow_glyph(byte)) {
        return font_data::NARROW_GLYPHS[byte];
    }
    return is_control(byte) ? blank_glyph() : narrow_placeholder();
}

GlyphRows wide_glyph(uint8_t lead, uint8_t trail) {
    if (lead == BOX_LEAD && trail >= BOX_FIRST_TRAIL && trail < BOX_FIRST_TRAIL + BOX_COUNT) {
        return BOX_GLYPHS[trail - BOX_FIRST_TRAIL].data();
    }
    const GlyphRows glyph = font_glyph(jis_code(lead, trail));
    return glyph != nullptr ? glyph : wide_placeholder();
}

GlyphRows blank_glyph() {
    return BLANK.data();
}

GlyphRows narrow_placeholder() {
    return NARROW_GETA.data();
}

GlyphRows wide_placeholder() {
    static const GlyphRows geta = font_glyph(GETA_JIS);
    return geta;
}

}  // namespace nuerata
