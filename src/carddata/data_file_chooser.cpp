#include "carddata/data_file_chooser.hpp"

#include <cstring>
#include <vector>

#include "carddata/data_lines.hpp"
#include "tables/tables.hpp"
#include "platform/machine.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

constexpr int NAME_COLUMN = 20;
constexpr int GENRE_COLUMN = 38;
constexpr int FIRST_ROW = 10;
// Columns between the name and the genre: longer names are shown cut to this width.
constexpr std::size_t NAME_WIDTH = GENRE_COLUMN - NAME_COLUMN;
// Lines are read with the limit of the genre field: 19 bytes and the terminator.
constexpr int GENRE_LINE_SIZE = 20;

struct ListedFile {
    std::string name;
    std::string shown_name;
    std::string genre;
    bool valid = false;
};

// Names are shown as they are: only printable ASCII names are listed, since any other byte
// would show as a different character on a Shift-JIS screen.
bool is_listable_name(const std::string& name) {
    for (const char c : name) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// The line after the file's first line that begins with "genr"; invalid when there is none.
void read_genre(ListedFile& file) {
    file.genre = "カードデータではありません"_sjis;
    std::unique_ptr<TextFile> stream = open_text_file(file.name, TextMode::read);
    if (!stream) {
        return;
    }
    DataLineReader lines(*stream);
    char line[GENRE_LINE_SIZE];
    while (lines.read_line(line, GENRE_LINE_SIZE)) {
        if (std::strncmp(line, "genr", 4) == 0) {
            file.genre = lines.read_line(line, GENRE_LINE_SIZE) ? line : "";
            file.valid = true;
            break;
        }
    }
    stream->close();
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

std::vector<ListedFile> list_files() {
    std::vector<ListedFile> files;
    for (const std::string& name : search_data_files()) {
        if (files.size() == CHOOSER_MAX_FILES) {
            break;
        }
        if (!is_listable_name(name)) {
            continue;
        }
        ListedFile file;
        file.name = name;
        file.shown_name = name.substr(0, NAME_WIDTH);
        const int row = FIRST_ROW + static_cast<int>(files.size());
        move_to(NAME_COLUMN, row);
        write_plain("%s", file.shown_name.c_str());
        read_genre(file);
        move_to(GENRE_COLUMN, row);
        write_plain("%s\n", file.genre.c_str());
        files.push_back(std::move(file));
    }
    return files;
}

void draw_entry(const ListedFile& file, int index, uint16_t style) {
    set_style(style);
    move_to(NAME_COLUMN, FIRST_ROW + index);
    write_styled("%s\n", file.shown_name.c_str());
    move_to(GENRE_COLUMN, FIRST_ROW + index);
    write_styled("%s\n", file.genre.c_str());
    set_style(STYLE_NORMAL);
}

void move_selection(const std::vector<ListedFile>& files, int& selection, int step) {
    const int count = static_cast<int>(files.size());
    click();
    draw_entry(files[selection], selection, STYLE_NORMAL);
    selection = (selection + step + count) % count;
    draw_entry(files[selection], selection, STYLE_HIGHLIGHT);
}

void clear_chooser(std::size_t listed) {
    move_to(15, 5);
    write_plain("%s", "　　　　　　　　　　　　　"_sjis);
    move_to(15, 6);
    write_plain("%s", "　　　　　　　　　　　　　　　　　　　　　　　"_sjis);
    move_to(20, 8);
    write_plain("%30s", "");
    for (std::size_t i = 0; i < listed; ++i) {
        const int row = FIRST_ROW + static_cast<int>(i);
        move_to(NAME_COLUMN, row);
        write_plain("%*s", static_cast<int>(NAME_WIDTH), "");
        move_to(GENRE_COLUMN, row);
        write_plain("%28s", "");
    }
}

}  // namespace

bool choose_data_file(std::string& name) {
    write_headings();
    const std::vector<ListedFile> files = list_files();
    int selection = 0;
    if (!files.empty()) {
        draw_entry(files[0], 0, STYLE_HIGHLIGHT);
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
            move_selection(files, selection, -1);
        }
        if (key_held(KEY_DOWN)) {
            move_selection(files, selection, +1);
        }
    }
    clear_chooser(files.size());
    name = files[selection].name;
    return true;
}

}  // namespace nuerata
