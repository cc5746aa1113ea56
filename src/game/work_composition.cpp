#include "game/work_composition.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "pc98/machine.hpp"
#include "screen/frames.hpp"
#include "text/line_break_mark.hpp"
#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {

namespace {

// A piece that would end after column 75 starts again at column 9 of the second row.
constexpr int WRAP_LIMIT = 76;
// The work box's right border starts at column 79; no piece is drawn over it.
constexpr int LAST_INTERIOR_COLUMN = 78;

struct DrawingPosition {
    int column = WORK_FIRST_COLUMN;
    int line = 0;  // 0 for row 22, 1 for row 23
};

// The phrase as the work holds it: without its line-break mark, the continuation cut to
// twelve characters.
void build_phrase_piece(const char* phrase, char (&piece)[PIECE_BUFFER_SIZE]) {
    const PhraseLines lines = split_at_line_break(phrase);
    if (lines.continuation == nullptr) {
        // A phrase of 30 characters or more is copied without a terminator; the zeroed buffer
        // ends it right after the last character copied.
        std::fill(std::begin(piece), std::end(piece), '\0');
        copy_chars(piece, phrase, PIECE_CHARS);  // drops a dangling lead byte
        return;
    }
    const std::size_t first_length =
        whole_chars_length(lines.first, std::min(lines.first_length, PIECE_BUFFER_SIZE - 1));
    std::memcpy(piece, lines.first, first_length);
    piece[first_length] = '\0';
    const std::size_t room_chars = (PIECE_BUFFER_SIZE - 1 - first_length) / 2;
    append_chars(piece, lines.continuation,
                 static_cast<uint16_t>(std::min<std::size_t>(CONTINUATION_CHARS, room_chars)));
}

const char* connector_piece(const char* connector) {
    if (compare_text(connector, "無し"_sjis) == 0) {
        return "";
    }
    if (compare_text(connector, "空白"_sjis) == 0) {
        return "　"_sjis;
    }
    return connector;
}

// A piece is as wide as its bytes; a lead byte dangling at the end of a broken connector line
// takes no room and is neither drawn nor kept.
void draw_piece(const char* piece, std::size_t width, DrawingPosition& at) {
    if (at.column + static_cast<int>(width) > WRAP_LIMIT) {
        at.column = WORK_FIRST_COLUMN;
        at.line = 1;
    }
    // A piece wider than the box is cut at the border rather than run over it.
    if (at.column <= LAST_INTERIOR_COLUMN) {
        const std::size_t shown = whole_chars_length(
            piece, static_cast<std::size_t>(LAST_INTERIOR_COLUMN + 1 - at.column));
        move_to(at.column, WORK_FIRST_ROW + at.line);
        write_plain("%.*s", static_cast<int>(shown), piece);
    }
    at.column += static_cast<int>(width);
}

// WorkText as the pieces arrive.  A piece goes in whole if it fits, else as many whole
// characters of it as fit; after a cut nothing more goes in, so the text is always the start of
// the work and never ends on half a character.
struct WorkTextBuilder {
    bool full = false;

    void append(const char* piece) {
        if (full) {
            return;
        }
        const std::size_t length = static_cast<std::size_t>(WorkText.work_text_length);
        const std::size_t room = static_cast<std::size_t>(WORK_TEXT_MAX_LENGTH) - length;
        const std::size_t width = whole_chars_length(piece);
        const std::size_t taken = whole_chars_length(piece, std::min(width, room));
        full = taken < width;
        std::memcpy(WorkText.text + length, piece, taken);
        WorkText.work_text_length = static_cast<int16_t>(length + taken);
        WorkText.text[WorkText.work_text_length] = '\0';
    }
};

struct WorkComposer {
    DrawingPosition at;
    WorkTextBuilder text;

    void place(const char* piece) {
        draw_piece(piece, whole_chars_length(piece), at);
        text.append(piece);
    }
};

}  // namespace

void compose_work() {
    draw_work_frame();
    WorkText.work_text_length = 0;
    WorkText.text[0] = '\0';
    WorkComposer work;
    for (const WorkEntryRecord& entry : WorkEntry) {
        if (entry.phrase != nullptr) {
            char piece[PIECE_BUFFER_SIZE];
            build_phrase_piece(entry.phrase, piece);
            work.place(piece);
        }
        if (entry.connector != nullptr) {
            work.place(connector_piece(entry.connector));
        }
        if (entry.symbol != nullptr) {
            work.place(entry.symbol);
        }
    }
}

std::optional<WorkOnScreen> work_on_screen() {
    if (WorkText.work_text_length <= 0) {
        return std::nullopt;
    }
    // Both end at a terminator, and never past their buffers.
    const std::string_view text(
        WorkText.text,
        std::min(static_cast<std::size_t>(WorkText.work_text_length), std::size(WorkText.text)));
    const std::string_view genre(GameSettings.genre_name, std::size(GameSettings.genre_name));
    const auto is_control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
    return WorkOnScreen{
        std::string(text.substr(0, text.find('\0'))),
        std::string(genre.begin(), std::find_if(genre.begin(), genre.end(), is_control))};
}

}  // namespace nuerata
