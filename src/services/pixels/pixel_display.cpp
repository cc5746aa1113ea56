/*
 * Draws the text screen into two parallel frames, one of palette indices and one of finished
 * pixels. update() compares each row with a saved copy, has look_of() work out the looks in a
 * changed row, and passes to draw() just those that differ from the saved looks. The indices let
 * set_palette() recolour the frame without the screen. The saved cells and looks count only while
 * shown_valid_ is set.
 */
#include "services/pixels/pixel_display.hpp"

#include <algorithm>
#include <cstring>

namespace nuerata {

namespace {

constexpr uint16_t REVERSE = 0x200;
constexpr int FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;
static_assert(CELL_HEIGHT == font_data::GLYPH_ROWS);

// Columns and rows count from 1: column 1 of row 2 is cell 80.
constexpr int cell_index(int column, int row) {
    return (row - 1) * SCREEN_COLUMNS + (column - 1);
}

uint32_t pixel_word(const Rgb& colour, PixelFormat format) {
    if (format == PixelFormat::argb8888) {
        return 0xFF000000u | static_cast<uint32_t>(colour.red) << 16 |
               static_cast<uint32_t>(colour.green) << 8 | colour.blue;
    }
    const uint8_t bytes[4] = {colour.red, colour.green, colour.blue, 0xFF};
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);  // memory order, whatever the machine's byte order
    return word;
}

}  // namespace

PixelDisplay::PixelDisplay(PixelFormat format, const Palette& palette)
    : format_(format),
      pixels_(new uint32_t[FRAME_PIXELS]),
      indices_(std::make_unique<uint8_t[]>(FRAME_PIXELS)),
      shown_cells_(SCREEN_COLUMNS * SCREEN_ROWS),
      shown_looks_(SCREEN_COLUMNS * SCREEN_ROWS) {
    // pixels_ is allocated without values, so the palette's words must be ready before the fill
    // below; make_unique has already zeroed indices_.
    take_palette(palette);
    std::fill_n(pixels_.get(), FRAME_PIXELS, words_[0]);  // every pixel's index is 0 yet
}

void PixelDisplay::take_palette(const Palette& palette) {
    palette_ = palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        words_[i] = pixel_word(palette[i], format_);
    }
}

// The saved looks hold palette indices, not colours, so they stay valid here and the next update()
// need not redraw them.
void PixelDisplay::set_palette(const Palette& palette) {
    take_palette(palette);
    const uint32_t* words = words_.data();
    const uint8_t* index = indices_.get();
    uint32_t* pixel = pixels_.get();
    for (int i = 0; i < FRAME_PIXELS; ++i) {
        pixel[i] = words[index[i]];
    }
}

// Swaps the places of red and green: style 2, green, gives 4, and style 5, blue with red, gives 3,
// magenta.
uint8_t PixelDisplay::ink_of(uint16_t style) {
    // The console numbers the colours blue 1, green 2, red 4; the palette green 4, red 2, blue 1.
    const int blue = style & 1, green = (style >> 1) & 1, red = (style >> 2) & 1;
    return static_cast<uint8_t>(green << 2 | red << 1 | blue);
}

bool PixelDisplay::reversed(uint16_t style) {
    return (style & REVERSE) != 0;
}

PixelDisplay::CellLook PixelDisplay::look_of(const TextScreen& screen, int column, int row) {
    const Cell& cell = screen.cell(column, row);
    // Starting from the blank glyph leaves half a character empty, yet still in its own colour and
    // reversal.
    CellLook look{blank_glyph(), 0, ink_of(cell.style), reversed(cell.style)};
    switch (cell.part) {
        case CellPart::single:
            look.glyph = narrow_glyph(cell.byte);
            break;
        case CellPart::lead:
            // The column is tested first, so that a lead in the last column does not read past the
            // row's end.
            if (column < SCREEN_COLUMNS && screen.cell(column + 1, row).part == CellPart::trail) {
                look.glyph = wide_glyph(cell.byte, screen.cell(column + 1, row).byte);
            }
            break;
        case CellPart::trail:
            if (column > 1 && screen.cell(column - 1, row).part == CellPart::lead) {
                look.glyph = wide_glyph(screen.cell(column - 1, row).byte, cell.byte);
                look.half = 1;
            }
            break;
    }
    return look;
}

PixelRect PixelDisplay::update(const TextScreen& screen) {
    // The bounds start inside out, so the first cell drawn sets all four, and right still at 0
    // means that nothing was drawn.
    int left = SCREEN_COLUMNS + 1, right = 0, top = SCREEN_ROWS + 1, bottom = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        // A cell's look depends on its own row alone: a row of the same cells looks the same.
        if (shown_valid_ && same_cells(screen, row)) {
            continue;
        }
        // A cell equal to its saved copy can still look different when its neighbour changed, as
        // with half a pair, so every look in a changed row is worked out again.
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const int i = cell_index(column, row);
            shown_cells_[i] = screen.cell(column, row);
            const CellLook look = look_of(screen, column, row);
            // A changed cell may look the same: going from style 7 to 15 leaves the ink at 7, and
            // nothing is drawn.
            if (shown_valid_ && look == shown_looks_[i]) {
                continue;
            }
            draw(look, column, row);
            shown_looks_[i] = look;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    shown_valid_ = true;
    if (right == 0) {
        return {};
    }
    // Columns 3 to 5 of row 2 give x 16, y 16, width 24 and height 16.
    return {(left - 1) * CELL_WIDTH, (top - 1) * CELL_HEIGHT, (right - left + 1) * CELL_WIDTH,
            (bottom - top + 1) * CELL_HEIGHT};
}

bool PixelDisplay::same_cells(const TextScreen& screen, int row) const {
    const Cell* shown = &shown_cells_[cell_index(1, row)];
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        if (!(screen.cell(column, row) == shown[column - 1])) {
            return false;
        }
    }
    return true;
}

void PixelDisplay::draw(const CellLook& look, int column, int row) {
    // A left half or one-byte glyph lies in bits 15-8 and is moved down to bits 7-0, where the
    // mask below looks; a right half is there already.
    const int shift = look.half == 0 ? 8 : 0;
    const uint8_t ink = look.reverse ? 0 : look.ink;
    const uint8_t paper = look.reverse ? look.ink : 0;
    const uint32_t ink_word = words_[ink];
    const uint32_t paper_word = words_[paper];
    const int at = (row - 1) * CELL_HEIGHT * FRAME_WIDTH + (column - 1) * CELL_WIDTH;
    uint8_t* index = indices_.get() + at;
    uint32_t* pixel = pixels_.get() + at;
    for (int y = 0; y < CELL_HEIGHT; ++y, index += FRAME_WIDTH, pixel += FRAME_WIDTH) {
        const unsigned bits = look.glyph[y] >> shift;
        for (int x = 0; x < CELL_WIDTH; ++x) {
            const bool lit = (bits & (0x80u >> x)) != 0;
            index[x] = lit ? ink : paper;
            pixel[x] = lit ? ink_word : paper_word;
        }
    }
}

}  // namespace nuerata
