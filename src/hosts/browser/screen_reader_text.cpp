#include "hosts/browser/screen_reader_text.hpp"

#include <algorithm>
#include <string_view>

#include "services/cell_text/cell_unicode.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// Where the game's frames put what is read: the header's fields, and the work on the two rows of
// the work box.
constexpr int HEADER_ROW = 2;
constexpr int WORK_FIRST_ROW = 22;
constexpr int WORK_LAST_ROW = 23;
constexpr std::string_view YES_OR_NO = "（ｙ／ｎ）";

bool is_frame_line(char32_t code_point) {
    return code_point >= U'\u2500' && code_point <= U'\u257F';
}

bool is_blank(char32_t code_point) {
    return code_point == U' ' || code_point == U'\u3000';
}

// Collects the characters of cells into text a listener hears: no frame lines, a run of blanks
// as one space, none at either end.
class SpokenText {
  public:
    void add(char32_t code_point) {
        if (is_blank(code_point) || is_frame_line(code_point)) {
            blank_ = !text_.empty();
            return;
        }
        if (blank_) {
            text_ += ' ';
            blank_ = false;
        }
        text_ += utf8(code_point);
    }
    // Ends a run of cells, as a blank would.
    void gap() { blank_ = !text_.empty(); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    bool blank_ = false;
};

// The cells of `row` in `style` (all of them when `only_style` is false) as spoken text.
std::string spoken_row(const TextScreen& screen, int row, bool only_style = false,
                       uint16_t style = STYLE_NORMAL) {
    SpokenText spoken;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const CellChar shown = char_at(screen, column, row);
        if (shown.columns == 0) {
            continue;  // the right half of a two-column character
        }
        if (only_style && screen.cell(column, row).style != style) {
            spoken.gap();
        } else {
            spoken.add(shown.code_point);
        }
    }
    return spoken.text();
}

void add_line(std::string& news, const std::string& line) {
    if (line.empty()) {
        return;
    }
    if (!news.empty()) {
        news += '\n';
    }
    news += line;
}

// The row `row` as screen_rows gives it, without its line feed.
std::string row_line(const TextScreen& screen, int row) {
    std::string line;
    std::size_t kept = 0;  // the length without the blanks at the end
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const CellChar shown = char_at(screen, column, row);
        if (shown.columns == 0) {
            continue;
        }
        if (is_blank(shown.code_point) || is_frame_line(shown.code_point)) {
            line.append(static_cast<std::size_t>(shown.columns), ' ');
        } else {
            line += utf8(shown.code_point);
            kept = line.size();
        }
    }
    line.resize(kept);
    return line;
}

}  // namespace

RowReading read_row(const TextScreen& screen, int row) {
    return {row_line(screen, row), spoken_row(screen, row),
            spoken_row(screen, row, true, STYLE_HIGHLIGHT)};
}

ScreenSights sights_of(const RowReadings& rows) {
    ScreenSights sights;
    for (const RowReading& row : rows) {
        if (!row.highlighted.empty()) {
            sights.highlighted.push_back(row.highlighted);
        }
        if (sights.question.empty() && row.spoken.find(YES_OR_NO) != std::string::npos) {
            sights.question = row.spoken;
        }
    }
    sights.header = rows[HEADER_ROW - 1].spoken;
    for (int row = WORK_FIRST_ROW; row <= WORK_LAST_ROW; ++row) {
        add_line(sights.work, rows[row - 1].spoken);
    }
    std::replace(sights.work.begin(), sights.work.end(), '\n', ' ');
    return sights;
}

ScreenSights sights_of(const TextScreen& screen) {
    return sights_of(read_rows(screen));
}

std::string news_between(const ScreenSights& before, const ScreenSights& after) {
    std::string news;
    if (after.question != before.question) {
        add_line(news, after.question);
    }
    if (after.header != before.header) {
        add_line(news, after.header);
    }
    for (const std::string& text : after.highlighted) {
        if (std::find(before.highlighted.begin(), before.highlighted.end(), text) ==
            before.highlighted.end()) {
            add_line(news, text);
        }
    }
    if (after.work != before.work) {
        add_line(news, after.work);
    }
    return news;
}

RowReadings read_rows(const TextScreen& screen) {
    RowReadings rows;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        rows[row - 1] = read_row(screen, row);
    }
    return rows;
}

std::string screen_rows(const RowReadings& rows) {
    std::string text;
    for (const RowReading& row : rows) {
        text += row.line;
        text += '\n';
    }
    return text;
}

std::string screen_rows(const TextScreen& screen) {
    return screen_rows(read_rows(screen));
}

bool ScreenReader::read(const TextScreen& screen) {
    const RowSet changed = screen.take_changed_rows(mark_);
    if (changed == 0) {
        return false;
    }
    rows_changed_ = rows_.empty();  // the first read
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if ((changed & (RowSet{1} << (row - 1))) != 0) {
            RowReading reading = read_row(screen, row);
            rows_changed_ = rows_changed_ || reading.line != rows_read_[row - 1].line;
            rows_read_[row - 1] = std::move(reading);
        }
    }
    ScreenSights sights = sights_of(rows_read_);
    news_ = news_between(sights_, sights);
    sights_ = std::move(sights);
    if (rows_changed_) {
        rows_ = screen_rows(rows_read_);
    }
    return true;
}

}  // namespace nuerata
