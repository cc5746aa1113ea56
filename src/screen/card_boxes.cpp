#include "screen/card_boxes.hpp"

#include "pc98/machine.hpp"
#include "tables/tables.hpp"
#include "text/line_break_mark.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

const char* const BOX_TOP = "┌──────────┐"_sjis;
const char* const BOX_SIDE = "│"_sjis;
const char* const BOX_INTERIOR = "　　　　　　　　　　"_sjis;
const char* const BOX_BOTTOM = "└──────────┘"_sjis;

constexpr uint8_t FULL_WIDTH_DIGIT_LEAD = 0x82;
constexpr uint8_t FULL_WIDTH_ONE_TRAIL = 0x50;  // 0x8250 is "１"

bool is_slot(int16_t slot) {
    return slot >= 0 && slot < SLOT_COUNT;
}

// Writes a phrase in the current style from (column, row); returns the rows it took: two when
// a line-break mark puts its continuation on the next row, moved right by the mark's indent.
int write_phrase(const char* phrase, int column, int row) {
    const PhraseLines lines = split_at_line_break(phrase);
    move_to(column, row);
    write_styled("%.*s", static_cast<int>(lines.first_length), lines.first);
    if (lines.continuation == nullptr) {
        return 1;
    }
    move_to(column + lines.indent, row + 1);
    write_styled("%.*s", static_cast<int>(lines.continuation_length), lines.continuation);
    return 2;
}

}  // namespace

void draw_card_box(int16_t slot, BoxMode mode) {
    if (!is_slot(slot)) {
        return;
    }
    const SlotPosition at = DealSlot[slot].position;
    set_style(mode == BoxMode::current ? STYLE_HIGHLIGHT : STYLE_NORMAL);
    move_to(at.column + 2, at.row);
    put_char(FULL_WIDTH_DIGIT_LEAD);
    put_char(static_cast<uint8_t>(FULL_WIDTH_ONE_TRAIL + slot));
    move_to(at.column, at.row + 1);
    write_styled("%s", BOX_TOP);
    for (int i = 0; i < PHRASES_PER_CARD; ++i) {
        move_to(at.column, at.row + 2 + i);
        write_styled("%s", BOX_SIDE);
        write_plain("%s", BOX_INTERIOR);
        write_styled("%s", BOX_SIDE);
    }
    move_to(at.column, at.row + 7);
    write_styled("%s", BOX_BOTTOM);
    set_style(STYLE_NORMAL);
}

void draw_card_phrases(int16_t slot, int16_t highlight) {
    if (!is_slot(slot)) {
        return;
    }
    const DealSlotRecord& card = DealSlot[slot];
    const bool used = card.used == SLOT_USED;
    set_style(STYLE_NORMAL);
    int shift = 0;  // rows the phrases below a line-break mark are pushed down
    for (int16_t i = 0; i < PHRASES_PER_CARD; ++i) {
        if (used) {
            set_style(STYLE_USED);
        } else if (i == highlight) {
            set_style(STYLE_HIGHLIGHT);
        }
        const int rows = write_phrase(card.phrases[i], card.position.column + 2,
                                      card.position.row + 2 + i + shift);
        shift += rows - 1;
        set_style(STYLE_NORMAL);
    }
}

}  // namespace nuerata
