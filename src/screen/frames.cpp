#include "screen/frames.hpp"

#include <cstddef>

#include "pc98/machine.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {

namespace {

// The game's own version on its title row, as it always read; the program's version (--version,
// the packages) is another and moves on.
constexpr const char* VERSION_TEXT = "ver 1.00";

// Each header and work box row is exactly 80 columns, so the console's line wrap carries the
// output from one row to the next.
const char* const TITLE_FORMAT = "┌ヌエラタ %s  by Pelorin ───────┬───────────────┐"_sjis;
const char* const HEADER_LABELS =
    "│　ジャンル：　　　　　　│ROUND:            │CARDS ALL:    　  REST:       │"_sjis;
const char* const HEADER_BOTTOM = "└────────────┴─────────┴───────────────┘"_sjis;

const char* const WORK_TOP = "┌──────────────────────────────────────┐"_sjis;
const char* const WORK_LABEL_ROW =
    "│作品：　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　│"_sjis;
const char* const WORK_BANNER_ROW =
    "│作品：　　　　　　　　　＜＜＜ 記録中です ＞＞＞　　　　　　　　　　　　　　│"_sjis;
// Not the original's: it showed nothing when a save failed.  The message stands where the
// banner's begins.
const char* const WORK_SAVE_FAILED_ROW =
    "│作品：　　　　　　　　　＜＜＜ 保存できませんでした ＞＞＞　　　　　　　　　│"_sjis;
const char* const WORK_EMPTY_ROW =
    "│　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　│"_sjis;
const char* const WORK_BOTTOM = "└──────────────────────────────────────┘"_sjis;

const char* const HELP_TEXT = " RET:決定  ESC:戻る  S:作品保存  Z:次を配る "_sjis;
const char* const HELP_TEXT_WITH_SYMBOLS =
    " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る  S:作品保存  Z:次を配る "_sjis;

constexpr int GENRE_COLUMN = 15;
constexpr int PANEL_COLUMN = 73;
constexpr int PANEL_TOP_ROW = 4;
constexpr int PANEL_BOTTOM_ROW = 20;

void draw_work_box(const char* label_row) {
    move_to(1, WORK_BOX_TOP_ROW);
    write_plain("%s", WORK_TOP);
    write_plain("%s", label_row);
    write_plain("%s", WORK_EMPTY_ROW);
    write_plain("%s", WORK_BOTTOM);
}

struct BoxRow {
    int16_t row;
    int16_t count;
    int16_t columns[4];
};

struct SlotLayout {
    BoxRow top;
    BoxRow bottom;
};

// Boxes are 24 columns wide; for 7 and 8 cards they stand 16 columns apart and overlap.
const SlotLayout* layout_for(int16_t deal_size) {
    static constexpr SlotLayout four = {{5, 2, {9, 41}}, {13, 2, {9, 41}}};
    static constexpr SlotLayout five = {{5, 3, {1, 25, 49}}, {13, 2, {9, 41}}};
    static constexpr SlotLayout six = {{5, 3, {1, 25, 49}}, {13, 3, {1, 25, 49}}};
    static constexpr SlotLayout eight = {{5, 4, {1, 17, 33, 49}}, {13, 4, {1, 17, 33, 49}}};
    switch (deal_size) {
        case 4:
            return &four;
        case 5:
            return &five;
        case 6:
            return &six;
        case 7:  // the eighth position is set too; no card goes there
        case 8:
            return &eight;
        default:
            return nullptr;
    }
}

int16_t place_row(const BoxRow& box_row, int16_t first_slot) {
    for (int16_t k = 0; k < box_row.count; ++k) {
        DealSlot[first_slot + k].position = {box_row.columns[k], box_row.row};
    }
    return static_cast<int16_t>(first_slot + box_row.count);
}

}  // namespace

void draw_header_frame() {
    move_to(1, 1);
    write_plain(TITLE_FORMAT, VERSION_TEXT);
    write_plain("%s", HEADER_LABELS);
    write_plain("%s", HEADER_BOTTOM);
}

void write_header_number(int column, int value) {
    move_to(column, HEADER_FIELD_ROW);
    write_plain("%4d", value);
}

void draw_genre() {
    // The field may be filled to its last byte; never read past it nor end on half a character.
    const std::size_t length = whole_chars_length(GameSettings.genre_name, GENRE_FIELD_SIZE);
    move_to(GENRE_COLUMN, HEADER_FIELD_ROW);
    write_plain("%.*s", static_cast<int>(length), GameSettings.genre_name);
}

void draw_work_frame() {
    draw_work_box(WORK_LABEL_ROW);
}

void draw_recording_banner() {
    draw_work_box(WORK_BANNER_ROW);
}

void draw_save_failed_banner() {
    draw_work_box(WORK_SAVE_FAILED_ROW);
}

void draw_connector_frame() {
    move_to(PANEL_COLUMN, PANEL_TOP_ROW);
    write_plain("%s", "┌───"_sjis);
    for (int row = PANEL_TOP_ROW + 1; row < PANEL_BOTTOM_ROW; ++row) {
        move_to(PANEL_COLUMN, row);
        write_plain("%s", "│　　　"_sjis);
    }
    move_to(PANEL_COLUMN, PANEL_BOTTOM_ROW);
    write_plain("%s", "└───"_sjis);
}

void draw_help_line() {
    const char* text = nullptr;
    if (GameSettings.symbols_enabled == 0) {
        text = HELP_TEXT;
    } else if (GameSettings.symbols_enabled == 1) {
        text = HELP_TEXT_WITH_SYMBOLS;
    } else {
        return;
    }
    move_to(1, SCREEN_ROWS);
    write_plain("%s", text);
}

void layout_slots() {
    const SlotLayout* layout = layout_for(GameSettings.deal_size);
    if (layout == nullptr) {
        return;
    }
    place_row(layout->bottom, place_row(layout->top, 0));
}

}  // namespace nuerata
