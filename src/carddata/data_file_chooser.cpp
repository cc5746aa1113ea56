#include "carddata/data_file_chooser.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "carddata/data_file.hpp"
#include "carddata/data_lines.hpp"
#include "pc98/machine.hpp"
#include "tables/tables.hpp"
#include "text/sjis_chars.hpp"
#include "text/sjis_literal.hpp"
#include "text/sjis_to_utf8.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {

namespace {

constexpr int NAME_COLUMN = 20;
constexpr int GENRE_COLUMN = 38;
constexpr int FIRST_ROW = 10;
// The marks of a list longer than its rows: files above the first row, files below the last.
constexpr int MORE_ABOVE_ROW = FIRST_ROW - 1;
constexpr int MORE_BELOW_ROW = FIRST_ROW + CHOOSER_ROWS;
// Columns between the name and the genre: longer names are shown cut to this width.
constexpr std::size_t NAME_WIDTH = GENRE_COLUMN - NAME_COLUMN;
static_assert(NAME_WIDTH == CHOOSER_NAME_COLUMNS);
// The line that counts the files left out for their names: on the row below the list, after
// the place of its mark, so that it stands clear of the rows, the mark and the connector frame.
constexpr int LEFT_OUT_COLUMN = NAME_COLUMN + 4;
constexpr int LEFT_OUT_ROW = MORE_BELOW_ROW;

struct ListedFile {
    std::string name;
    std::string shown_name;
    std::string genre;
    bool genre_read = false;
    bool valid = false;
};

// The listed files and which of them the rows show: up to ten files all stand on their rows; a
// longer list scrolls, the file on the first row being `top`.
struct FileList {
    std::vector<ListedFile> files;
    int top = 0;
    std::string left_out_line;  // what the line counting the files left out says, if any

    int count() const { return static_cast<int>(files.size()); }
    bool scrolls() const { return count() > CHOOSER_ROWS; }
    int rows() const { return scrolls() ? CHOOSER_ROWS : count(); }
    bool shown(int index) const { return index >= top && index < top + rows(); }
    int row_of(int index) const { return FIRST_ROW + index - top; }
};

// The line after the file's first line that begins with "genr"; nothing when there is none.
std::optional<std::string> genre_line(DataLineReader& lines) {
    char line[GENRE_LINE_SIZE];
    while (lines.read_line(line, GENRE_LINE_SIZE)) {
        if (std::strncmp(line, "genr", 4) == 0) {
            return lines.read_line(line, GENRE_LINE_SIZE) ? line : "";
        }
    }
    return std::nullopt;
}

// A file's genre is read when its row is first drawn, so that a long list costs no more before
// it is shown than its first rows; an invalid file has none.
const std::string& genre_of(ListedFile& file) {
    if (!file.genre_read) {
        const std::optional<std::string> genre = find_in_data_file(file.name, genre_line);
        file.valid = genre.has_value();
        file.genre = genre.value_or("カードデータではありません"_sjis);
        file.genre_read = true;
    }
    return file.genre;
}

void write_headings() {
    const bool adding = GameSettings.mixed_mode == 1;
    move_to(15, 5);
    write_plain("%s", adding ? "混合モードです\n"_sjis : "ラタカードデータファイル\n"_sjis);
    move_to(15, 6);
    write_plain("%s", adding ? "追加するカードデータを選択してください\n"_sjis
                             : "カーソルキーとスペースキーで選択してください\n"_sjis);
    move_to(20, 8);
    write_plain("%s", "ファイル名　　　　ジャンル　\n"_sjis);
}

void blank_row(int row) {
    move_to(NAME_COLUMN, row);
    write_plain("%*s", static_cast<int>(NAME_WIDTH), "");
    move_to(GENRE_COLUMN, row);
    write_plain("%28s", "");
}

// The marks that more files lie above or below the rows.  Shown only for a list that scrolls.
void draw_marks(const FileList& list) {
    move_to(NAME_COLUMN, MORE_ABOVE_ROW);
    write_plain("%s", list.top > 0 ? "▲"_sjis : "　"_sjis);
    move_to(NAME_COLUMN, MORE_BELOW_ROW);
    write_plain("%s", list.top + CHOOSER_ROWS < list.count() ? "▼"_sjis : "　"_sjis);
}

// "名前を表示できないファイル 2 個は除きました": how many files the list leaves out, and why.
std::string left_out_line(std::size_t count) {
    if (count == 0) {
        return {};
    }
    return "名前を表示できないファイル "_sjis + std::to_string(count) + " 個は除きました"_sjis;
}

// Each file on a row is listed as its genre is read; those past the tenth wait below the rows.
FileList list_files() {
    FileList list;
    std::size_t left_out = 0;
    for (const std::string& name : search_data_files()) {
        std::optional<std::string> shown = shown_file_name(name);
        if (!shown) {
            ++left_out;
            continue;
        }
        ListedFile file;
        file.name = name;
        file.shown_name = whole_chars_prefix(*shown, NAME_WIDTH);
        const int row = FIRST_ROW + list.count();
        const bool on_a_row = list.count() < CHOOSER_ROWS;
        if (on_a_row) {
            move_to(NAME_COLUMN, row);
            write_plain("%s", file.shown_name.c_str());
        }
        if (on_a_row) {
            move_to(GENRE_COLUMN, row);
            write_plain("%s\n", genre_of(file).c_str());
        }
        list.files.push_back(std::move(file));
    }
    if (list.scrolls()) {
        draw_marks(list);
    }
    list.left_out_line = left_out_line(left_out);
    if (!list.left_out_line.empty()) {
        move_to(LEFT_OUT_COLUMN, LEFT_OUT_ROW);
        write_plain("%s", list.left_out_line.c_str());
    }
    return list;
}

void draw_entry(ListedFile& file, int row, uint16_t style) {
    set_style(style);
    move_to(NAME_COLUMN, row);
    write_styled("%s\n", file.shown_name.c_str());
    move_to(GENRE_COLUMN, row);
    write_styled("%s\n", genre_of(file).c_str());
    set_style(STYLE_NORMAL);
}

// Every row again, after the list has scrolled.
void draw_rows(FileList& list, int selection) {
    for (int index = list.top; index < list.top + list.rows(); ++index) {
        blank_row(list.row_of(index));
        draw_entry(list.files[index], list.row_of(index),
                   index == selection ? STYLE_HIGHLIGHT : STYLE_NORMAL);
    }
    draw_marks(list);
}

// UP and DOWN wrap around the list.  Moving off the rows of a long list scrolls it so that the
// selected file stands on the first row (going up) or the last (going down).
void move_selection(FileList& list, int& selection, int step) {
    const int count = list.count();
    click();
    const int next = (selection + step + count) % count;
    if (list.shown(next)) {
        draw_entry(list.files[selection], list.row_of(selection), STYLE_NORMAL);
        selection = next;
        draw_entry(list.files[selection], list.row_of(selection), STYLE_HIGHLIGHT);
        return;
    }
    selection = next;
    list.top = next < list.top ? next : next - (CHOOSER_ROWS - 1);
    draw_rows(list, selection);
}

void clear_chooser(const FileList& list) {
    move_to(15, 5);
    write_plain("%s", "　　　　　　　　　　　　　"_sjis);
    move_to(15, 6);
    write_plain("%s", "　　　　　　　　　　　　　　　　　　　　　　　"_sjis);
    move_to(20, 8);
    write_plain("%30s", "");
    for (int i = 0; i < list.rows(); ++i) {
        blank_row(FIRST_ROW + i);
    }
    if (list.scrolls()) {
        move_to(NAME_COLUMN, MORE_ABOVE_ROW);
        write_plain("%s", "　"_sjis);
        move_to(NAME_COLUMN, MORE_BELOW_ROW);
        write_plain("%s", "　"_sjis);
    }
    if (!list.left_out_line.empty()) {
        move_to(LEFT_OUT_COLUMN, LEFT_OUT_ROW);
        write_plain("%*s", static_cast<int>(list.left_out_line.size()), "");
    }
}

}  // namespace

std::optional<std::string> shown_file_name(std::string_view name) {
    const bool has_control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (has_control) {
        return std::nullopt;
    }
    if (utf8_census(name).invalid_bytes == 0) {
        return sjis_from_utf8(name);
    }
    if (is_shown_sjis(name)) {
        return std::string(name);
    }
    return std::nullopt;
}

bool choose_data_file(std::string& name) {
    write_headings();
    FileList list = list_files();
    std::vector<ListedFile>& files = list.files;
    int selection = 0;
    if (!files.empty()) {
        draw_entry(files[0], FIRST_ROW, STYLE_HIGHLIGHT);
    }
    for (;;) {
        wait_key();
        if (key_held(KEY_ESC)) {
            return false;
        }
        if (files.empty()) {
            continue;
        }
        const uint8_t shift = shift_state();
        if ((key_held(KEY_RETURN) || key_held(KEY_SPACE)) && files[selection].valid) {
            click();
            delay_ms(500);
            if ((shift & SHIFT_BIT) != 0) {
                GameSettings.mixed_mode = 1;
            }
            break;
        }
        if (key_held(KEY_UP)) {
            move_selection(list, selection, -1);
        }
        if (key_held(KEY_DOWN)) {
            move_selection(list, selection, +1);
        }
    }
    clear_chooser(list);
    name = files[selection].name;
    return true;
}

}  // namespace nuerata
