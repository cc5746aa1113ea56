// The shared work's picture: golden pictures kept in tests/pixel_frames/ (a hash of every pixel
// and a readable picture of a few telling cells), the work box's wrapping, the scale, and that
// nothing but the given bytes is drawn.  When a picture differs from its golden file, the test
// writes what it drew (the text and a PPM image) into the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/pixels/work_picture.hpp"
#include "support/files.hpp"
#include "support/pixel_art.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::sjis;

// The palette index of a picture's pixel.
int index_at(const Picture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    for (std::size_t i = 0; i < PALETTE.size(); ++i) {
        if (PALETTE[i] == Rgb{p[0], p[1], p[2]}) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `columns` cells from (column, row) of a picture at scale 1, as pixel_art draws a frame's.
std::vector<std::string> picture_cells(const Picture& picture, int column, int row, int columns) {
    std::vector<std::string> lines;
    for (int y = (row - 1) * CELL_HEIGHT; y < row * CELL_HEIGHT; ++y) {
        std::string line;
        for (int x = (column - 1) * CELL_WIDTH; x < (column - 1 + columns) * CELL_WIDTH; ++x) {
            const int index = index_at(picture, x, y);
            line += index == 0 ? '.' : index < 0 ? '?' : static_cast<char>('0' + index);
        }
        lines.push_back(line);
    }
    return lines;
}

uint64_t picture_hash(const Picture& picture) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (const uint8_t byte : picture.rgba) {
        hash = (hash ^ byte) * 0x100000001B3u;
    }
    return hash;
}

struct CellSpan {
    int column, row, columns;
    std::string what;
};

std::string golden_text(const Picture& picture, const std::vector<CellSpan>& spans) {
    std::ostringstream text;
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(picture_hash(picture)));
    text << "picture " << picture.width << "x" << picture.height << " " << hash << "\n";
    for (const CellSpan& span : spans) {
        text << "\ncells " << span.column << " " << span.row << " " << span.columns << ": "
             << span.what << "\n";
        for (const std::string& line :
             picture_cells(picture, span.column, span.row, span.columns)) {
            text << line << "\n";
        }
    }
    return text.str();
}

void write_ppm(const Picture& picture, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        out.write(reinterpret_cast<const char*>(&picture.rgba[i]), 3);
    }
}

void expect_golden(const std::string& name, const Picture& picture,
                   const std::vector<CellSpan>& spans) {
    const std::filesystem::path golden =
        testing_support::source_folder() / "tests/pixel_frames" / ("work_" + name + ".txt");
    std::ifstream in(golden);
    std::stringstream expected;
    expected << in.rdbuf();
    const std::string drawn = golden_text(picture, spans);
    if (drawn == expected.str()) {
        return;
    }
    const std::filesystem::path folder =
        testing_support::build_folder() / "tests/pixel-frames-drawn";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ("work_" + name + ".txt")) << drawn;
    write_ppm(picture, folder / ("work_" + name + ".ppm"));
    ADD_FAILURE() << "the " << name << " picture differs from " << golden
                  << "; what was drawn is in " << folder;
}

// The longest work WorkText keeps: 198 bytes, here 99 two-byte characters.
std::string longest_work() {
    std::string work;
    const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け"};
    for (int i = 0; i < 99; ++i) {
        work += kana[i % 9];
    }
    return sjis(work);
}

TEST(WorkPicture, GoldenPictures) {
    struct Case {
        std::string name;
        std::string work, genre, date;
        std::vector<CellSpan> spans;
    };
    const Case cases[] = {
        {"short",
         sjis("えおかきが？　"),
         sjis("テスト札"),
         "2026-12-20",
         {{1, 1, 6, "the title at the header's top left corner"},
          {13, 2, 6, "the genre after its label, where the game writes it"},
          {67, 2, 10, "the date, ending at column 76"},
          {1, 5, 10, "the work box's label and the work from column 9"},
          {77, 7, 4, "the work box's bottom right corner"}}},
        {"longest",
         longest_work(),
         sjis("混合　テスト札　くらし"),
         "2026-1-5",
         {{71, 5, 10, "the first line ends by column 75, the border at 79"},
          {1, 6, 12, "the second line from column 9"},
          {1, 7, 14, "the third line, which the game's box lacks"},
          {1, 8, 4, "the bottom edge under it"}}},
        {"nec_and_kana",
         sjis("┌─┐│└┘") + "\xB6\xDE\xDD\xC0\xDE\xD9",  // ｶﾞﾝﾀﾞﾙ
         sjis("箱"),
         "2026-12-20",
         {{9, 5, 12, "NEC box characters, two columns each, joining"},
          {21, 5, 6, "half-width katakana with their voiced marks"}}},
        {"damaged",
         std::string("a\x01\x7F") + "\x88\x30" + "\xFD" + "z\x82",
         std::string("\x82"),
         "",
         {{9, 5, 8, "a, blanks for the control bytes, a placeholder for the broken pair"},
          {15, 2, 2, "a genre of one lead byte: a placeholder"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_golden(c.name, draw_work_picture({c.work, c.genre, c.date}, 1), c.spans);
    }
}

// Where each line of a work begins: the picture cell by cell against the same text drawn alone.
TEST(WorkPicture, WrapsAsTheWorkBox) {
    struct Case {
        std::string what;
        std::string work;
        int rows;          // of the picture
        int next_line_at;  // the byte of `work` that starts the second line
    };
    const Case cases[] = {
        {"67 columns fill one line", std::string(67, 'a') + "b", 7, 67},
        {"a two-byte character that would end at column 76 wraps",
         std::string(66, 'a') + sjis("あ"), 7, 66},
        {"two full lines and one more character: three lines",
         std::string(67, 'x') + std::string(67, 'y') + "z", 8, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture picture = draw_work_picture({c.work, "", ""}, 1);
        ASSERT_EQ(picture.height, c.rows * CELL_HEIGHT);
        const std::string rest = c.work.substr(static_cast<std::size_t>(c.next_line_at));
        const std::size_t first_char = static_cast<unsigned char>(rest[0]) >= 0x80 ? 2 : 1;
        const Picture alone = draw_work_picture({rest.substr(0, first_char), "", ""}, 1);
        EXPECT_EQ(picture_cells(picture, 9, 6, 1), picture_cells(alone, 9, 5, 1));
    }
}

TEST(WorkPicture, DrawsTheGlyphsAsTheScreenDoes) {
    const std::string work = sjis("ﾃｽﾄの作品、") + "\xB1\xB2";
    TextScreen screen;
    screen.move_to(9, 22);
    screen.write(work, STYLE_NORMAL, false);
    PixelDisplay display;
    display.update(screen);
    const Picture picture = draw_work_picture({work, "", ""}, 1);
    const int columns = static_cast<int>(work.size());
    EXPECT_EQ(picture_cells(picture, 9, 5, columns),
              testing_support::cell_art(display, 9, 22, columns));
}

TEST(WorkPicture, EveryPixelAtAWholeScale) {
    const std::string text = sjis("えおかきが？"), genre = sjis("テスト札");
    const SharedWork work{text, genre, "2026-12-20"};
    const Picture one = draw_work_picture(work, 1);
    EXPECT_EQ(one.width, FRAME_WIDTH);
    EXPECT_EQ(one.height, 7 * CELL_HEIGHT);
    const Picture three = draw_work_picture(work, 3);
    ASSERT_EQ(three.width, 3 * one.width);
    ASSERT_EQ(three.height, 3 * one.height);
    for (int y = 0; y < three.height; ++y) {
        for (int x = 0; x < three.width; ++x) {
            if (index_at(three, x, y) != index_at(one, x / 3, y / 3)) {
                FAIL() << "pixel " << x << "," << y << " differs from the scaled one";
            }
        }
    }
    EXPECT_EQ(draw_work_picture(work, 0).width, one.width);
    EXPECT_EQ(draw_work_picture(work, 99).width, MAX_PICTURE_SCALE * one.width);
}

// A work handed over as part of a larger buffer shows its own bytes and not one more: a lead
// byte at its end is no character, whatever follows it in memory.
TEST(WorkPicture, DrawsNothingBeyondTheGivenBytes) {
    const std::string buffer = sjis("あい") + sjis("テスト札") + "2026-12-20";
    const std::string_view all = buffer;
    const Picture cut =
        draw_work_picture({all.substr(0, 3), all.substr(4, 4), all.substr(12, 4)}, 1);
    const std::string copied = buffer.substr(0, 3) + std::string(1, '\0');
    const Picture alone = draw_work_picture(
        {std::string_view(copied).substr(0, 3), buffer.substr(4, 4), buffer.substr(12, 4)}, 1);
    EXPECT_EQ(cut.rgba, alone.rgba);
    const Picture placeholder = draw_work_picture({"\x82", "", ""}, 1);
    EXPECT_EQ(picture_cells(cut, 11, 5, 1), picture_cells(placeholder, 9, 5, 1));
}

// A text longer than any work (a damaged line of a rata.txt) draws the three lines that fit and
// makes the picture no taller.
TEST(WorkPicture, ATextLongerThanAWorkIsCutAtTheThirdLine) {
    const std::string huge(100000, 'w');
    const Picture picture = draw_work_picture({huge, "", ""}, 1);
    const Picture three_lines = draw_work_picture({huge.substr(0, 3 * 67), "", ""}, 1);
    EXPECT_EQ(picture.height, 8 * CELL_HEIGHT);
    EXPECT_TRUE(picture.rgba == three_lines.rgba);
}

TEST(WorkPicture, ALongGenreIsCutBeforeTheDate) {
    std::string genre = "a";
    for (int i = 0; i < 30; ++i) {
        genre += sjis("あ");
    }
    // 48 columns are room for "a" and 23 of the 30 characters, not for half of the 24th.
    const Picture picture = draw_work_picture({"", genre, "2026-12-20"}, 1);
    const Picture cut = draw_work_picture({"", genre.substr(0, 47), "2026-12-20"}, 1);
    EXPECT_EQ(picture.rgba, cut.rgba);
}

TEST(ScreenPicture, IsTheFrameAtTheScale) {
    TextScreen screen;
    screen.move_to(1, 1);
    screen.write(sjis("┌作品"), STYLE_HIGHLIGHT, false);
    PixelDisplay display;
    display.update(screen);
    const Picture picture = draw_screen_picture(display, 2);
    ASSERT_EQ(picture.width, 2 * FRAME_WIDTH);
    ASSERT_EQ(picture.height, 2 * FRAME_HEIGHT);
    for (int y = 0; y < FRAME_HEIGHT; y += 3) {
        for (int x = 0; x < FRAME_WIDTH; x += 3) {
            ASSERT_EQ(index_at(picture, 2 * x + 1, 2 * y + 1), display.index_at(x, y));
        }
    }
}

}  // namespace
}  // namespace nuerata
