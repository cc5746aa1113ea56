#include "screen/connector_panel.hpp"

#include "pc98/machine.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {

namespace {

constexpr int LIST_COLUMN = 75;
constexpr int LIST_FIRST_ROW = 5;
constexpr int SYMBOL_ROW = 20;
constexpr int SYMBOL_FIRST_COLUMN = 73;

// The connector at `index`, or null when the index lies outside the list.
const char* connector_at(int index) {
    if (index < 0 || index >= CONNECTOR_CAPACITY) {
        return nullptr;
    }
    return ConnectorList.connector_texts[index];
}

int symbol_column(int16_t symbol) {
    return SYMBOL_FIRST_COLUMN + 2 * symbol;
}

// Connectors are shown as they are, longer ones wrapping at the screen edge; only a lead byte
// dangling at the end of a broken line is left out.
void write_connector(const char* text) {
    write_styled("%.*s", static_cast<int>(whole_chars_length(text)), text);
}

}  // namespace

void draw_connector_panel(int16_t selected, int16_t top) {
    set_style(STYLE_NORMAL);
    for (int i = 0; i < CONNECTOR_WINDOW_ROWS; ++i) {
        move_to(LIST_COLUMN, LIST_FIRST_ROW + i);
        write_plain("%s", "　　　"_sjis);
        if (const char* text = connector_at(top + i)) {
            move_to(LIST_COLUMN, LIST_FIRST_ROW + i);
            write_connector(text);
        }
    }
    // Only a connector inside the window is highlighted, so nothing is drawn over the frame.
    const int window_row = selected - top;
    const char* text = connector_at(selected);
    if (text == nullptr || window_row < 0 || window_row >= CONNECTOR_WINDOW_ROWS) {
        return;
    }
    set_style(STYLE_HIGHLIGHT);
    move_to(LIST_COLUMN, LIST_FIRST_ROW + window_row);
    write_connector(text);
    set_style(STYLE_NORMAL);
}

void draw_symbol_row(int16_t selected) {
    if (selected < 0 || selected >= SymbolTable.count) {
        move_to(SYMBOL_FIRST_COLUMN, SYMBOL_ROW);
        write_plain("%s", "└───"_sjis);
        return;
    }
    for (int16_t i = 0; i < SymbolTable.count; ++i) {
        move_to(symbol_column(i), SYMBOL_ROW);
        write_plain("%s", SymbolTable.display_texts[i]);
    }
    set_style(STYLE_HIGHLIGHT);
    move_to(symbol_column(selected), SYMBOL_ROW);
    write_styled("%s", SymbolTable.display_texts[selected]);
    set_style(STYLE_NORMAL);
}

}  // namespace nuerata
