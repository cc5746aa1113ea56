// What a terminal is drawn from: the machine's screen with the key help moved into a terminal
// of 24 rows and its SHIFT+RET read as TAB where the terminal cannot tell it.  Checked cell by
// cell on the view, with the machine's screen left as it was.
#include <gtest/gtest.h>

#include <string>

#include "hosts/terminal/terminal_view.hpp"
#include "support/frame_rows.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

const std::string HELP_ROW =
    " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る  S:作品保存  Z:次を配る "_sjis;
const std::string HELP_ROW_WITH_TAB =
    " RET:決定  TAB:つなぎ決定後記号選択  ESC:戻る  S:作品保存  Z:次を配る       "_sjis;

// The first `length` bytes of `row`.
std::string row_bytes(const TextScreen& screen, int row, std::size_t length) {
    std::string bytes;
    for (int column = 1; column <= static_cast<int>(length); ++column) {
        bytes += static_cast<char>(screen.cell(column, row).byte);
    }
    return bytes;
}

class ScreenViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        write_row(23, WORK_EMPTY_ROW);
        write_row(24, WORK_BOTTOM_ROW);
        write_row(25, HELP_ROW);
    }
    void write_row(int row, const std::string& bytes) {
        machine_.move_to(1, row);
        machine_.write(bytes, STYLE_NORMAL, true);
    }

    TextScreen machine_;
    TerminalView view_;
};

TEST_F(ScreenViewTest, RowsAsTheTerminalShowsThem) {
    struct Case {
        const char* name;
        ViewSettings settings;
        std::string row_24;
        std::string row_25;
    };
    // The hint sits between two ─ of the edge, which the expected row spells out in full.
    std::string hinted = WORK_BOTTOM_ROW;
    const std::string hint = " ?:ヘルプ "_sjis;
    hinted.replace(66, hint.size(), hint);
    const Case cases[] = {
        {"25 rows: as the machine holds them", {25, false, false}, WORK_BOTTOM_ROW, HELP_ROW},
        {"25 rows with TAB", {25, false, true}, WORK_BOTTOM_ROW, HELP_ROW_WITH_TAB},
        {"24 rows: the hint in the edge", {24, false, false}, hinted, HELP_ROW},
        {"24 rows, help shown", {24, true, false}, HELP_ROW, HELP_ROW},
        {"24 rows, help shown with TAB", {24, true, true}, HELP_ROW_WITH_TAB, HELP_ROW_WITH_TAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.set(c.settings);
        const TextScreen& shown = view_.update(machine_);
        EXPECT_EQ(row_bytes(shown, 23, WORK_EMPTY_ROW.size()), WORK_EMPTY_ROW);
        EXPECT_EQ(row_bytes(shown, 24, c.row_24.size()), c.row_24);
        EXPECT_EQ(row_bytes(shown, 25, c.row_25.size()), c.row_25);
        // Every cell keeps its part: nothing shifted breaks a two-byte character.
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            if (shown.cell(column, 24).part == CellPart::lead) {
                EXPECT_EQ(shown.cell(column + 1, 24).part, CellPart::trail) << column;
            }
        }
    }
    EXPECT_EQ(row_bytes(machine_, 25, HELP_ROW.size()), HELP_ROW) << "the machine's screen";
}

TEST_F(ScreenViewTest, TheHelpGoesWhereRow24IsNotTheEdgeOrRow25IsEmpty) {
    view_.set({24, false, false});
    // The file chooser: another row 24 takes no hint, an empty row 25 no help.
    std::string other = "  ↑↓で選んで RET"_sjis;
    other.resize(SCREEN_COLUMNS, ' ');
    write_row(24, other);
    write_row(25, std::string(80, ' '));
    EXPECT_EQ(row_bytes(view_.update(machine_), 24, other.size()), other);
    view_.set({24, true, false});
    EXPECT_EQ(row_bytes(view_.update(machine_), 24, other.size()), other);
    EXPECT_FALSE(view_.showing_help_in_row_24());
    // The help drawn later is shown at once; it follows the machine's row 25 as it changes.
    write_row(25, HELP_ROW);
    EXPECT_EQ(row_bytes(view_.update(machine_), 24, HELP_ROW.size()), HELP_ROW);
    EXPECT_TRUE(view_.showing_help_in_row_24());
    std::string shorter = " RET:決定  ESC:戻る  S:作品保存  Z:次を配る "_sjis;
    shorter.resize(SCREEN_COLUMNS, ' ');
    write_row(25, shorter);
    EXPECT_EQ(row_bytes(view_.update(machine_), 24, shorter.size()), shorter);
}

}  // namespace
}  // namespace nuerata
