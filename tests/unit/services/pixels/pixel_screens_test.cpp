// Whole game screens as the pixel display draws them, against golden frames kept in
// tests/pixel_frames/: a hash of every pixel and a readable picture of a few telling cells.
// When a frame differs, the test writes what it drew (the text and a PPM image) into the build
// folder, to be looked at and, when right, copied over the golden file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "services/pixels/pixel_display.hpp"
#include "support/files.hpp"
#include "support/game_fixture.hpp"
#include "support/pixel_art.hpp"

namespace nuerata {
namespace {

// Cells worth seeing in a golden file, with what they show.
struct CellSpan {
    int column, row, columns;
    std::string what;
};

class PixelScreensTest : public testing_support::GameFixture {
  protected:
    PixelScreensTest() {
        for (const auto& [name, deck] : testing_support::golden_frame_decks()) {
            put_deck(name, deck);
        }
    }

    // Plays the script so far, then draws the screen the last check saw.
    void play_and_draw() {
        check([&] { display.update(m.screen()); });
        try {
            run_game();
        } catch (const ScriptEnded&) {
        }
    }

    // The frame's golden text: its hash and the pictures of `spans`.
    std::string golden_text(const std::vector<CellSpan>& spans) const {
        std::ostringstream text;
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(testing_support::frame_hash(display)));
        text << "frame " << hash << "\n";
        for (const CellSpan& span : spans) {
            text << "\ncells " << span.column << " " << span.row << " " << span.columns << ": "
                 << span.what << "\n";
            for (const std::string& line :
                 testing_support::cell_art(display, span.column, span.row, span.columns)) {
                text << line << "\n";
            }
        }
        return text.str();
    }

    void expect_golden(const std::string& name, const std::vector<CellSpan>& spans) const {
        const std::filesystem::path golden =
            testing_support::source_folder() / "tests/pixel_frames" / (name + ".txt");
        std::ifstream in(golden);
        std::stringstream expected;
        expected << in.rdbuf();
        const std::string drawn = golden_text(spans);
        if (drawn == expected.str()) {
            return;
        }
        const std::filesystem::path folder =
            testing_support::build_folder() / "tests/pixel-frames-drawn";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (name + ".txt")) << drawn;
        testing_support::write_ppm(display, folder / (name + ".ppm"));
        ADD_FAILURE() << "the " << name << " frame differs from " << golden
                      << "; what was drawn is in " << folder;
    }

    PixelDisplay display;
};

TEST_F(PixelScreensTest, Chooser) {
    play_and_draw();
    expect_golden("chooser", {{25, 1, 6, "the header's top edge over its first divider"},
                              {25, 3, 6, "the header's bottom edge under it"},
                              {20, 10, 6, "the first file name, highlighted"},
                              {38, 10, 4, "its genre, highlighted"},
                              {38, 11, 4, "the second genre"}});
}

TEST_F(PixelScreensTest, RoundWithAUsedCard) {
    type(down_key());
    type(return_key());  // kurashi.dat
    type(right_key());
    type(down_key());
    type(return_key());  // the second phrase of card 2: the card turns blue
    type(return_key());  // the first connector: back to the cards
    type(left_key());    // card 1, its first phrase highlighted
    play_and_draw();
    expect_golden("round", {{11, 5, 2, "the current card's number, reversed"},
                            {9, 6, 4, "the top left corner of its frame, reversed"},
                            {11, 7, 4, "its first phrase, highlighted"},
                            {43, 7, 4, "the used card's first phrase, blue"},
                            {9, 22, 6, "the work: half-width katakana with a voiced mark"}});
}

TEST_F(PixelScreensTest, QuitBox) {
    type(down_key());
    type(return_key());
    type(esc_key());
    play_and_draw();
    expect_golden("quit", {{23, 8, 6, "the box's top left corner, beside the current card"},
                           {25, 9, 8, "its left edge and the question"},
                           {53, 10, 4, "its bottom right corner"}});
}

}  // namespace
}  // namespace nuerata
