// Finding something at the start of a data file: the same finding as reading the file as it is
// opened for loading, while reading only as much of it as the finding needs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "carddata/data_file.hpp"
#include "carddata/data_lines.hpp"
#include "hosts/headless/headless_host.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::dos_file;
using testing_support::sjis;

// The file list's reader: the line after the first one beginning with "genr", in pieces of 19.
std::optional<std::string> genre_line(DataLineReader& lines) {
    char line[20];
    while (lines.read_line(line, sizeof line)) {
        if (std::strncmp(line, "genr", 4) == 0) {
            return lines.read_line(line, sizeof line) ? line : "";
        }
    }
    return std::nullopt;
}

// The same reader over the whole file as open_data_file gives it.
std::optional<std::string> genre_of_the_whole(std::string_view name) {
    std::unique_ptr<TextFile> file = open_data_file(name);
    if (!file) {
        return std::nullopt;
    }
    DataLineReader lines(*file);
    return genre_line(lines);
}

std::string padding(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "card,padding\r\n";
    }
    return text.substr(0, bytes);
}

struct StartCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> genre;  // the genre the file list shows
    std::size_t most_read;             // bytes of the file the finding may take
};

constexpr std::size_t STEP = 4096;
constexpr std::size_t WHOLE = 2 * DATA_READ_LIMIT + 2;

TEST(DataFileStart, FindsWhatTheWholeFileGivesReadingOnlyWhatItNeeds) {
    const std::string utf8_genre = "genr\n鵺の森\n";
    const std::string sjis_genre = dos_file({"genr", "鵺の森"});
    const std::string big = padding(DATA_READ_LIMIT - 100);
    const StartCase cases[] = {
        {"Shift-JIS", sjis_genre + big, sjis("鵺の森") + "\n", STEP},
        {"Shift-JIS, larger than the read limit", sjis_genre + padding(3 * DATA_READ_LIMIT),
         sjis("鵺の森") + "\n", STEP},
        {"UTF-8, an ASCII genre", "genr\nforest\n" + big + "夜\n", "forest\n", STEP},
        // Both readings differ, so the whole decides: all UTF-8.
        {"UTF-8", utf8_genre + big + "夜\n", sjis("鵺の森") + "\n", WHOLE},
        // The byte after the genre makes the file Shift-JIS: its genre comes out garbled.
        {"UTF-8, a byte past the genre that is no UTF-8", utf8_genre + big + "\xFF\n",
         "\xe9\xb5\xba\xe3\x81\xae\xe6\xa3\xae\n", WHOLE},
        {"UTF-8 with an ASCII genre, a byte past it that is no UTF-8",
         "genr\nforest\n" + big + "\xFF\n", "forest\n", STEP},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8_genre + big, sjis("鵺の森") + "\n",
         WHOLE},
        {"byte-order mark only, an ASCII genre", "\xEF\xBB\xBFgenr\nforest\n" + big, "forest\n",
         WHOLE},
        {"empty", "", std::nullopt, 0},
        {"no genre", padding(3 * STEP), std::nullopt, 16 * STEP},
        {"a genre after the first step", padding(STEP - 3) + "\r\ngenr\r\n" + "forest\r\n" + big,
         "forest\n", 16 * STEP},
        // A CR LF cut by the step: the piece ends at the LF of the next step.
        {"a CR LF across the step", padding(STEP - 11) + "\ngenr\r\n" + "abc\r\n" + big, "abc\n",
         16 * STEP},
        // A character cut by the step is no sign of Shift-JIS.
        {"a UTF-8 character across the step",
         utf8_genre + padding(STEP - 16) + "夜\n" + padding(4 * STEP), sjis("鵺の森") + "\n",
         WHOLE},
        {"the genre line at the end of the file", "genr\nlast", "last", 9},
        {"a genre keyword with nothing after it", "genr\n", "", 5},
        {"an end mark before the genre", "card\r\n\x1Agenr\r\nhidden\r\n" + big, std::nullopt,
         STEP},
        {"a huge file, the genre past the first mebibyte",
         std::string(DATA_READ_LIMIT + 10, 'x') + "\r\ngenr\r\nlate\r\n", std::nullopt, WHOLE},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessMachine m;
        m.directory.put("deck.dat", c.bytes);
        EXPECT_EQ(genre_of_the_whole("deck.dat"), c.genre);
        m.directory.bytes_read.clear();
        EXPECT_EQ(find_in_data_file("deck.dat", genre_line), c.genre);
        // Each step reads the file's start again.
        std::size_t allowed = 0;
        for (std::size_t step = STEP; step < c.most_read; step *= 16) {
            allowed += step + 1;
        }
        allowed += c.most_read + 1;
        EXPECT_LE(m.directory.bytes_read["deck.dat"], allowed);
    }
}

TEST(DataFileStart, FindsNothingInAFileThatCannotBeOpened) {
    HeadlessMachine m;
    m.directory.put("deck.dat", "genr\nforest\n");
    m.directory.make_unreadable("deck.dat");
    EXPECT_EQ(find_in_data_file("deck.dat", genre_line), std::nullopt);
    EXPECT_EQ(find_in_data_file("missing.dat", genre_line), std::nullopt);
}

}  // namespace
}  // namespace nuerata
