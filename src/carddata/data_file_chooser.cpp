#include "carddata/data_file_chooser.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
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

// What the list shows of a file, found when its row is first drawn.
struct FileLook {
    std::string shown_name;
    bool shown_name_made = false;
    std::string genre;
    bool genre_read = false;
    bool valid = false;
};

// A listed file: its name, and its look once it was shown (a large folder's files are most of
// them never shown, and their names alone are kept).
struct ListedFile {
    std::string name;
    std::unique_ptr<FileLook> look;

    FileLook& looks() {
        if (!look) {
            look = std::make_unique<FileLook>();
        }
        return *look;
    }
};

// The listed files in the order of their names, byte by byte, and which of them the rows show:
// up to ten files all stand on their rows; a longer list scrolls, the file on the first row
// being `top`.  Only the files of the first rows are in their places before the list first
// scrolls (order_all): putting every name of a large folder in order would cost more than all
// that the first screen shows.
struct FileList {
    std::vector<ListedFile> files;
    std::size_t ordered = 0;  // the files at the start that are in their places
    int top = 0;
    std::string left_out_line;  // what the line counting the files left out says, if any

    int count() const { return static_cast<int>(files.size()); }
    bool scrolls() const { return count() > CHOOSER_ROWS; }
    int rows() const { return scrolls() ? CHOOSER_ROWS : count(); }
    bool shown(int index) const { return index >= top && index < top + rows(); }
    int row_of(int index) const { return FIRST_ROW + index - top; }

    void order_all() {
        std::sort(files.begin() + static_cast<std::ptrdiff_t>(ordered), files.end(),
                  [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
        ordered = files.size();
    }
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

const std::string& shown_name_of(ListedFile& file) {
    FileLook& look = file.looks();
    if (!look.shown_name_made) {
        look.shown_name = whole_chars_prefix(shown_file_name(file.name).value_or(""), NAME_WIDTH);
        look.shown_name_made = true;
    }
    return look.shown_name;
}

// A file's genre is read when its row is first drawn, so that a long list costs no more before
// it is shown than its first rows; an invalid file has none.
const std::string& genre_of(ListedFile& file) {
    FileLook& look = file.looks();
    if (!look.genre_read) {
        const std::optional<std::string> genre = find_in_data_file(file.name, genre_line);
        look.valid = genre.has_value();
        look.genre = genre.value_or("カードデータではありません"_sjis);
        look.genre_read = true;
    }
    return look.genre;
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

// The files on the rows are listed with their genres; those past the tenth wait below the rows.
FileList list_files() {
    std::vector<std::string> names = search_data_files();
    const auto shown_end = std::partition(names.begin(), names.end(), can_show_file_name);
    const auto left_out = static_cast<std::size_t>(names.end() - shown_end);
    names.erase(shown_end, names.end());
    FileList list;
    list.ordered = std::min<std::size_t>(names.size(), CHOOSER_ROWS);
    std::partial_sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(list.ordered),
                      names.end());
    list.files.reserve(names.size());
    for (std::string& name : names) {
        list.files.emplace_back().name = std::move(name);
    }
    for (int index = 0; index < list.rows(); ++index) {
        ListedFile& file = list.files[index];
        move_to(NAME_COLUMN, list.row_of(index));
        write_plain("%s", shown_name_of(file).c_str());
        move_to(GENRE_COLUMN, list.row_of(index));
        write_plain("%s\n", genre_of(file).c_str());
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
    write_styled("%s\n", shown_name_of(file).c_str());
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
    list.order_all();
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

bool can_show_file_name(std::string_view name) {
    const bool has_control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return !has_control && (utf8_census(name).invalid_bytes == 0 || is_shown_sjis(name));
}

std::optional<std::string> shown_file_name(std::string_view name) {
    if (!can_show_file_name(name)) {
        return std::nullopt;
    }
    if (utf8_census(name).invalid_bytes == 0) {
        return sjis_from_utf8(name);
    }
    return std::string(name);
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
        if ((key_held(KEY_RETURN) || key_held(KEY_SPACE)) && files[selection].looks().valid) {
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
