// The PC-98 text screen as pixels: the 80 x 25 cells of the emulated TextScreen drawn into a
// 640 x 400 frame, 8 x 16 pixels a cell, as the machine's own display shows them.  No window and
// no I/O: a graphical host hands the screen to update() whenever it presents it and uploads the
// rectangle that update() reports.
//
// How the cells look:
// - Glyphs as services/pixels/font.hpp gives them.  A two-byte character spans its two cells; half
//   of one whose other half was overwritten is blank.
// - Each cell in its own style: the low three bits of the style are the colour as the console
//   numbers it (blue 1, green 2, red 4; the bright bit 8 adds nothing on the digital palette),
//   and bit 0x200 is reverse video, which inverts the whole cell.  Glyphs are drawn on black.
// - The digital 8-colour palette, PALETTE of palette.hpp, indexed as the PC-98 does (green 4,
//   red 2, blue 1), or another one given (BRIGHT_PALETTE).  So STYLE_NORMAL is white on black,
//   STYLE_USED blue on black and STYLE_HIGHLIGHT black on white.
// - No cursor and no function-key row: the game hides both.
//
// Only the cells whose look changed since the last update are drawn again.
//
// For an SDL host (a streaming texture of 640 x 400, SDL_PIXELFORMAT_RGBA32 for
// PixelFormat::rgba or SDL_PIXELFORMAT_ARGB8888 for PixelFormat::argb8888):
//
//     const PixelRect r = display.update(machine.screen);
//     if (!r.empty()) {
//         const SDL_Rect area{r.x, r.y, r.width, r.height};
//         SDL_UpdateTexture(texture, &area, display.pixels() + r.y * FRAME_WIDTH + r.x,
//                           FRAME_PITCH);
//     }
//
// For a browser host (PixelFormat::rgba): make once an ImageData over the frame in the module's
// memory, new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels(), 640 * 400 * 4), 640, 400),
// and after each update call context.putImageData(image, 0, 0, r.x, r.y, r.width, r.height).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pc98/text_screen.hpp"
#include "services/pixels/font.hpp"
#include "services/pixels/palette.hpp"

namespace nuerata {

inline constexpr int CELL_WIDTH = 8;
inline constexpr int CELL_HEIGHT = 16;
inline constexpr int FRAME_WIDTH = SCREEN_COLUMNS * CELL_WIDTH;  // 640
inline constexpr int FRAME_HEIGHT = SCREEN_ROWS * CELL_HEIGHT;   // 400
// Bytes from one row of pixels() to the next.
inline constexpr int FRAME_PITCH = FRAME_WIDTH * 4;

// How pixels() holds a colour, always opaque.
enum class PixelFormat : uint8_t {
    rgba,      // the bytes red, green, blue, alpha in memory order: canvas ImageData, RGBA32
    argb8888,  // a native 32-bit word 0xAARRGGBB
};

// A rectangle of the frame in pixels; width 0 when nothing is in it.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width == 0; }
    bool operator==(const PixelRect&) const = default;
};

class PixelDisplay {
  public:
    explicit PixelDisplay(PixelFormat format = PixelFormat::rgba, const Palette& palette = PALETTE);

    // Draws the frame in `palette` from now on, and recolours what it shows at once: the whole
    // frame changes, though update() reports only the cells that change after it.
    void set_palette(const Palette& palette);
    const Palette& palette() const { return palette_; }

    // Draws every cell of `screen` whose look differs from what the frame shows (every cell on
    // the first call and after invalidate()) and returns the smallest rectangle holding all the
    // pixels drawn, empty when none was.  The rectangle is whole cells.
    PixelRect update(const TextScreen& screen);
    // The next update draws the whole frame, e.g. for a new texture.
    void invalidate() { shown_valid_ = false; }

    // The frame, FRAME_WIDTH x FRAME_HEIGHT pixels, row by row from the top left, in the
    // format given at construction.
    const uint32_t* pixels() const { return pixels_.get(); }
    PixelFormat format() const { return format_; }
    // The same frame as indices into the palette, one byte a pixel.
    const uint8_t* indices() const { return indices_.get(); }
    uint8_t index_at(int x, int y) const { return indices_[y * FRAME_WIDTH + x]; }

    // The palette index of the glyph's lit pixels in `style`, and whether the cell is reversed.
    static uint8_t ink_of(uint16_t style);
    static bool reversed(uint16_t style);

  private:
    // What one cell shows: one glyph, or one half of a two-byte one, in one style.
    struct CellLook {
        GlyphRows glyph = nullptr;
        uint8_t half = 0;  // 0 the left (or only) half, 1 the right
        uint8_t ink = 0;
        bool reverse = false;
        bool operator==(const CellLook&) const = default;
    };

    static CellLook look_of(const TextScreen& screen, int column, int row);
    bool same_cells(const TextScreen& screen, int row) const;
    void draw(const CellLook& look, int column, int row);
    // The palette and its colours as pixels, for the frame drawn from now on.
    void take_palette(const Palette& palette);

    PixelFormat format_;
    Palette palette_;
    std::array<uint32_t, PALETTE.size()> words_{};  // each palette colour as a pixel
    // The frame's pixels and their palette indices, reached through plain pointers: the page's
    // code is compiled for size, which leaves a vector's element-wise construction and access
    // as calls, and those took a third of the game's start there.
    std::unique_ptr<uint32_t[]> pixels_;
    std::unique_ptr<uint8_t[]> indices_;
    // Every cell as the frame shows it, and how it looks.
    std::vector<Cell> shown_cells_;
    std::vector<CellLook> shown_looks_;
    bool shown_valid_ = false;
};

}  // namespace nuerata
