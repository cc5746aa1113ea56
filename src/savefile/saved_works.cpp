#include "savefile/saved_works.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "pc98/machine.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

constexpr std::string_view SAVED_WORKS_NAME = "rata.txt";

// The text of a fixed-size field: up to its terminator, or the whole field when it has none.
std::string_view field_text(const char* field, std::size_t size) {
    const char* end = std::find(field, field + size, '\0');
    return std::string_view(field, static_cast<std::size_t>(end - field));
}

// "\n%d-%d-%d %2d:%02d:%02d\n" and then "  ジャンル：%s　" with the genre, followed in a mixed
// game by the list of the two genres.  Built to its full length: nothing of a long genre or
// genre list is cut off.
std::string header_text() {
    const DateTime now = current_date_time();
    std::string text = format_text("\n%d-%d-%d %2d:%02d:%02d\n", now.year, now.month, now.day,
                                   now.hour, now.minute, now.second);
    text += "  ジャンル："_sjis;
    text += field_text(GameSettings.genre_name, GENRE_FIELD_SIZE);
    text += "　"_sjis;
    if (GameSettings.mixed_mode == 1) {
        text += field_text(GameSettings.mixed_genre_list, MIXED_GENRE_LIST_SIZE);
    }
    return text;
}

// Places an existing file's stream where new text goes: at the end, or over a Ctrl-Z
// end-of-file mark in the last byte, so that the mark does not hide the new text from programs
// that read the file in text mode.  An empty file is written from its start.  False when the
// last byte cannot be read: then nothing may be written, or a byte could be lost.
bool move_to_end_of_text(TextFile& file) {
    if (!file.seek_from_end(-1)) {
        return file.seek_from_end(0);  // empty: its end is its start
    }
    if (file.read_char() != TEXT_EOF) {
        return file.seek_from_end(0);
    }
    // Text mode reads the mark as the end of the file, and a failed read looks the same.
    if (file.failed()) {
        return false;
    }
    file.clear_error();
    return file.seek_from_end(-1);
}

// The file opened for the header: for update when it exists, else created for appending.
std::unique_ptr<TextFile> open_for_header() {
    std::unique_ptr<TextFile> file = open_text_file(SAVED_WORKS_NAME, TextMode::update);
    if (!file) {
        return open_text_file(SAVED_WORKS_NAME, TextMode::append);
    }
    if (!move_to_end_of_text(*file)) {
        return nullptr;
    }
    return file;
}

// Writes `text` and closes the file; true only when all of it reached the file.  The stream
// puts the text into the file in one piece at the close, or puts the file back as it was.
bool write_and_close(TextFile& file, std::string_view text) {
    const bool written = file.write(text);
    const bool closed = file.close();
    return written && closed;
}

// The game's header while it is owed to the file: kept as it was when the game began, so that a
// header written late still tells when the game started.  Read only while
// SavedWorks.header_owed is set, which every game's write_game_header sets or clears.
std::string& owed_header() {
    static std::string text;
    return text;
}

// The composed work: its first work_text_length bytes, never past its terminator or the
// buffer.
std::string_view work_text() {
    const std::string_view text = field_text(WorkText.text, WORK_TEXT_SIZE);
    const auto length = static_cast<std::size_t>(std::max<int16_t>(WorkText.work_text_length, 0));
    return text.substr(0, std::min(length, text.size()));
}

}  // namespace

void write_game_header() {
    const std::string header = header_text();
    std::unique_ptr<TextFile> file = open_for_header();
    const bool written = file && write_and_close(*file, header);
    SavedWorks.header_owed = !written;
    owed_header() = written ? std::string() : header;
}

bool append_work() {
    std::string text;
    std::unique_ptr<TextFile> file;
    if (SavedWorks.header_owed) {
        // Where the header would have gone; at the end when the last byte cannot be read.
        text = owed_header();
        file = open_for_header();
    }
    if (!file) {
        file = open_text_file(SAVED_WORKS_NAME, TextMode::append);
    }
    if (!file) {
        return false;
    }
    // The line, with a header owed before it, is written as one piece, so that a full disk or a
    // file-size limit never leaves half a line.
    text += work_text();
    text += '\n';
    if (!write_and_close(*file, text)) {
        return false;
    }
    SavedWorks.header_owed = false;
    if (SavedWorks.works_saved < INT16_MAX) {
        ++SavedWorks.works_saved;
    }
    return true;
}

int works_saved_this_game() {
    return SavedWorks.works_saved;
}

}  // namespace nuerata
