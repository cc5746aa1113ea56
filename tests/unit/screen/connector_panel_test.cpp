// The connector panel's window and highlight, and the symbol row, cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "support/screen_cells.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// Connector texts "c0", "c1", ... of up to three columns, as a file's would be.
class ConnectorPanelTest : public testing::Test {
  protected:
    ConnectorPanelTest() { reset_tables(); }

    void set_connectors(int16_t count) {
        for (int16_t i = 0; i < count; ++i) {
            names_[i] = "c" + std::to_string(i);
            ConnectorList.connector_texts[i] = names_[i].c_str();
        }
        ConnectorList.connector_count = count;
    }

    // The panel row of the window's i-th line, six columns from 75.
    std::string window_line(int i) const { return m.text(75, 5 + i, 6); }

    // How connector `index` shows on its line: over the three blanks, a three-column name
    // leaving half of the second blank.
    static std::string shown(int index) {
        const std::string name = "c" + std::to_string(index);
        return name + (name.size() == 2 ? "　　" : " 　");
    }

    HeadlessMachine m;

  private:
    std::string names_[CONNECTOR_CAPACITY];
};

TEST_F(ConnectorPanelTest, ShortListLeavesTheRestOfTheWindowBlank) {
    draw_connector_frame();
    set_connectors(20);
    draw_connector_panel(-1, 0);
    set_connectors(5);
    for (int16_t i = 5; i < 20; ++i) {
        ConnectorList.connector_texts[i] = nullptr;
    }
    draw_connector_panel(-1, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window_line(i), shown(i)) << i;
    }
    for (int i = 5; i < 15; ++i) {
        EXPECT_EQ(window_line(i), "　　　") << i;
    }
    EXPECT_EQ(m.text(73, 4, 8), "┌───");
    EXPECT_EQ(m.text(73, 20, 8), "└───");
}

struct WindowCase {
    int16_t connectors;
    int16_t selected;
    int16_t top;
    int highlighted_line;  // -1 for none
};

TEST_F(ConnectorPanelTest, WindowFromTopWithTheSelectionReversed) {
    const std::vector<WindowCase> cases = {
        {20, -1, 0, -1}, {20, 17, 3, 14},  // connector 17 on row 19
        {20, 0, 0, 0},   {40, 20, 15, 5}, {60, 59, 45, 14},
    };
    for (const WindowCase& c : cases) {
        set_connectors(c.connectors);
        draw_connector_frame();
        draw_connector_panel(c.selected, c.top);
        for (int i = 0; i < 15; ++i) {
            const std::string label = "selected " + std::to_string(c.selected) + " top " +
                                      std::to_string(c.top) + " line " + std::to_string(i);
            EXPECT_EQ(window_line(i), shown(c.top + i)) << label;
            const uint16_t style = i == c.highlighted_line ? STYLE_HIGHLIGHT : STYLE_NORMAL;
            EXPECT_EQ(m.style(75, 5 + i), style) << label;
            EXPECT_EQ(m.style(79, 5 + i), STYLE_NORMAL) << "only the text is reversed";
        }
        EXPECT_EQ(m.machine.style, STYLE_NORMAL);
    }
}

TEST_F(ConnectorPanelTest, NeverReadsOutsideTheList) {
    set_connectors(CONNECTOR_CAPACITY);
    fill_screen('x');
    draw_connector_panel(-1, 50);  // lines 10-14 would be connectors 60-64
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(window_line(i), shown(50 + i)) << i;
    }
    for (int i = 10; i < 15; ++i) {
        EXPECT_EQ(window_line(i), "　　　") << i;
    }
    draw_connector_panel(-2, -3);  // lines 0-2 before the list
    EXPECT_EQ(window_line(0), "　　　");
    EXPECT_EQ(window_line(3), shown(0));
    // A selection outside the list or outside the window reverses nothing and draws nothing
    // over the frame rows.
    for (const int16_t selected :
         {int16_t{60}, int16_t{200}, int16_t{-2}, int16_t{2}, int16_t{30}}) {
        draw_connector_panel(selected, 10);
        for (int row = 4; row <= 20; ++row) {
            EXPECT_TRUE(columns_not_in_style(m, 73, row, 8, STYLE_NORMAL).empty())
                << selected << " row " << row;
        }
        EXPECT_EQ(m.text(73, 4, 8), "xxxxxxxx");
        EXPECT_EQ(m.text(73, 20, 8), "xxxxxxxx");
    }
}

TEST_F(ConnectorPanelTest, LongConnectorRunsOnPastTheScreenEdge) {
    // Connectors are shown as they are: one wider than the window goes on at the start of the
    // next row, as the console wraps it, and stays there.
    ConnectorList.connector_texts[0] = "abcdefgh";
    ConnectorList.connector_texts[1] = "い"_sjis;
    ConnectorList.connector_count = 2;
    fill_screen('x');
    draw_connector_panel(NO_SELECTION, 0);
    EXPECT_EQ(m.text(75, 5, 6), "abcdef");
    EXPECT_EQ(m.text(1, 6, 3), "ghx");
    EXPECT_EQ(window_line(1), "い　　");
}

TEST_F(ConnectorPanelTest, DanglingLeadByteOfABrokenLineIsLeftOut) {
    const char broken[] = {'\x82', '\xA0', '\x82', '\0'};  // あ and half a character
    ConnectorList.connector_texts[0] = broken;
    ConnectorList.connector_texts[1] = "い"_sjis;
    ConnectorList.connector_count = 2;
    draw_connector_panel(0, 0);
    EXPECT_EQ(window_line(0), "あ　　");
    EXPECT_EQ(window_line(1), "い　　");
    EXPECT_EQ(window_line(2), "　　　");
}

TEST_F(ConnectorPanelTest, SymbolRowReversesTheSelectedMark) {
    draw_connector_frame();
    for (int16_t selected = 0; selected < SYMBOL_COUNT; ++selected) {
        draw_symbol_row(selected);
        EXPECT_EQ(cell_bytes(m, 73, 20, 8), std::string("？！…、"_sjis));
        for (int column = 73; column <= 80; ++column) {
            const bool reversed = (column - 73) / 2 == selected;
            EXPECT_EQ(m.style(column, 20), reversed ? STYLE_HIGHLIGHT : STYLE_NORMAL)
                << "selected " << selected << " column " << column;
        }
    }
    EXPECT_EQ(m.style(75, 20), STYLE_NORMAL);
    draw_symbol_row(1);
    EXPECT_EQ(m.text(75, 20, 2), "！");
    EXPECT_EQ(m.style(75, 20), STYLE_HIGHLIGHT);
    EXPECT_EQ(m.style(76, 20), STYLE_HIGHLIGHT);

    draw_symbol_row(-1);
    EXPECT_EQ(cell_bytes(m, 73, 20, 8), std::string("└───"_sjis));
    EXPECT_TRUE(columns_not_in_style(m, 73, 20, 8, STYLE_NORMAL).empty());
    EXPECT_EQ(m.machine.style, STYLE_NORMAL);
}

TEST_F(ConnectorPanelTest, SymbolIndexOutsideTheTableRestoresTheBorder) {
    draw_symbol_row(2);
    draw_symbol_row(4);
    EXPECT_EQ(cell_bytes(m, 73, 20, 8), std::string("└───"_sjis));
    draw_symbol_row(0);
    draw_symbol_row(-5);
    EXPECT_EQ(cell_bytes(m, 73, 20, 8), std::string("└───"_sjis));
}

}  // namespace
}  // namespace nuerata
