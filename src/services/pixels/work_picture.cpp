/*
 * Makes RGBA pictures of a shared work or of the screen. For a work, picture_rows() lays out the
 * header and the text as rows of Shift-JIS, Canvas draws their glyphs as palette indices, and
 * scaled_picture() turns these into enlarged colours; the screen's indices go straight to that
 * last step. The layout counts one byte as one column, so a string's size is also its width.
 */
#include "services/pixels/work_picture.hpp"

#include <algorithm>
#include <string>

#include "services/pixels/font.hpp"
#include "text/sjis_chars.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

constexpr int COLUMNS = SCREEN_COLUMNS;
constexpr uint8_t INK = 7;  // the normal style's white
// The work box: lines from column 9, a character wrapping when it would end after column 75.
constexpr int WORK_COLUMN = 9;
constexpr int WRAP_LIMIT = 76;
constexpr std::size_t WORK_BOX_LINES = 2;
// Row 2 of the header: the genre from column 15, the date ending at column 76.
constexpr int GENRE_COLUMN = 15;
constexpr int DATE_END_COLUMN = 76;
constexpr int DATE_COLUMNS = 12;
// 76 - 12 - 1 - 15 = 48 columns, so the genre ends by column 62, before the longest date, which
// starts at 65.
constexpr int GENRE_COLUMNS = DATE_END_COLUMN - DATE_COLUMNS - 1 - GENRE_COLUMN;

// The work's lines as the work box breaks them, at most MAX_WORK_LINES.
std::vector<std::string_view> work_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    int column = WORK_COLUMN;
    for (const SjisChar c : SjisChars(text)) {
        const int width = static_cast<int>(c.bytes.size());
        // `column` is where the character would start: a pair at 74 ends at 75 and stays, while
        // one at 75 would end at 76 and wraps.
        if (column + width > WRAP_LIMIT) {
            lines.push_back(text.substr(start, c.offset - start));
            // Once the limit is reached, the rest of the text is left out.
            if (lines.size() == MAX_WORK_LINES) {
                return lines;
            }
            start = c.offset;
            column = WORK_COLUMN;
        }
        column += width;
    }
    // An empty text gives one empty line here, and the loop below adds another to fill the box.
    lines.push_back(text.substr(start));
    while (lines.size() < WORK_BOX_LINES) {
        lines.emplace_back();
    }
    return lines;
}

// A frame row: `left`, then `fill` to column 78, then `right`; each a two-column character.
std::string frame_row(std::string_view left, std::string_view start, std::string_view fill,
                      std::string_view right) {
    std::string row(left);
    row += start;
    // A two-byte `fill` stops exactly at column 78 only if the row has an even length so far; rows
    // with text of any length are filled with a one-byte space. A row that is already too long is
    // not cut.
    while (row.size() + right.size() < static_cast<std::size_t>(COLUMNS)) {
        row += fill;
    }
    return row + std::string(right);
}

// The picture's text rows, each 80 columns of Shift-JIS.
std::vector<std::string> picture_rows(const SharedWork& work) {
    const std::string_view across = "─"_sjis, side = "│"_sjis;
    std::vector<std::string> rows;
    rows.push_back(frame_row("┌"_sjis, "ヌエラタ"_sjis, across, "┐"_sjis));
    std::string genre_row = std::string(side) + "　ジャンル："_sjis;
    genre_row += whole_chars_prefix(work.genre, GENRE_COLUMNS);
    const std::string_view date = whole_chars_prefix(work.date, DATE_COLUMNS);
    // Pads to just before the date, so that it ends at column 76 whatever its length: a date of 10
    // bytes starts at column 67.
    genre_row.resize(DATE_END_COLUMN - date.size(), ' ');
    genre_row += date;
    rows.push_back(frame_row(genre_row, "", " ", side));
    rows.push_back(frame_row("└"_sjis, "", across, "┘"_sjis));
    rows.push_back(frame_row("┌"_sjis, "", across, "┐"_sjis));
    bool first = true;
    for (const std::string_view line : work_lines(work.text)) {
        // The label and the blanks are both six bytes wide, so with the two of `side` every line's
        // text starts at WORK_COLUMN.
        std::string row = std::string(side) + (first ? "作品："_sjis : "　　　"_sjis);
        row += line;
        rows.push_back(frame_row(row, "", " ", side));
        first = false;
    }
    rows.push_back(frame_row("└"_sjis, "", across, "┘"_sjis));
    return rows;
}

// The palette indices of a width x height image as RGBA, each pixel `scale` x `scale`.
Picture scaled_picture(const uint8_t* indices, int width, int height, int scale) {
    Picture picture{width * scale, height * scale, {}};
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    uint8_t* out = picture.rgba.data();
    for (int y = 0; y < picture.height; ++y) {
        // The division repeats source pixels: at scale 3, picture rows 0 to 2 read source row 0
        // and row 3 reads row 1; columns work the same way.
        const uint8_t* source = indices + static_cast<std::size_t>(y / scale) * width;
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& colour = PALETTE[source[x / scale]];
            *out++ = colour.red;
            *out++ = colour.green;
            *out++ = colour.blue;
            *out++ = 0xFF;
        }
    }
    return picture;
}

// Palette indices of text rows, CELL_WIDTH x CELL_HEIGHT a column.
class Canvas {
  public:
    explicit Canvas(int rows)
        : width_(COLUMNS * CELL_WIDTH), height_(rows * CELL_HEIGHT), indices_(width_ * height_) {}

    void write(std::string_view text, int row) {
        int column = 1;
        for (const SjisChar c : SjisChars(text)) {
            const int width = static_cast<int>(c.bytes.size());
            // A pair starting in column 80 would run past the right edge into the next pixel line,
            // so writing stops instead.
            if (column + width - 1 > COLUMNS) {
                break;
            }
            const GlyphRows glyph =
                c.is_pair() ? wide_glyph(c.first(), c.second()) : narrow_glyph(c.first());
            draw(glyph, width, column, row);
            column += width;
        }
    }

    Picture scaled(int scale) const {
        return scaled_picture(indices_.data(), width_, height_, scale);
    }

  private:
    void draw(GlyphRows glyph, int width, int column, int row) {
        const int pixels = width * CELL_WIDTH;
        for (int y = 0; y < CELL_HEIGHT; ++y) {
            uint8_t* line =
                &indices_[static_cast<std::size_t>((row - 1) * CELL_HEIGHT + y) * width_ +
                          (column - 1) * CELL_WIDTH];
            for (int x = 0; x < pixels; ++x) {
                // The mask starts at bit 15 for both widths: a one-byte glyph stops after its 8
                // pixels, a pair goes on through all 16.
                line[x] = (glyph[y] & (0x8000u >> x)) != 0 ? INK : 0;
            }
        }
    }

    // The width and height must stay declared before indices_, whose size is computed from them,
    // as members are initialised in the order of declaration.
    const int width_;
    const int height_;
    std::vector<uint8_t> indices_;
};

// Zero or a negative scale becomes 1; scaled_picture() divides by the scale and cannot take 0.
int bounded_scale(int scale) {
    return std::clamp(scale, 1, MAX_PICTURE_SCALE);
}

}  // namespace

Picture draw_work_picture(const SharedWork& work, int scale) {
    const std::vector<std::string> rows = picture_rows(work);
    Canvas canvas(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        canvas.write(rows[i], static_cast<int>(i) + 1);
    }
    return canvas.scaled(bounded_scale(scale));
}

// Reading indices rather than pixels gives the picture the colours of PALETTE even when the
// display uses another palette, and makes its pixel format irrelevant.
Picture draw_screen_picture(const PixelDisplay& display, int scale) {
    return scaled_picture(display.indices(), FRAME_WIDTH, FRAME_HEIGHT, bounded_scale(scale));
}

}  // namespace nuerata
