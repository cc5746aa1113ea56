// The saved-works file, byte for byte: the header once per game, one line per saved work, and a
// file that is never damaged when the disk refuses a write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "savefile/saved_works.hpp"
#ifdef _WIN32
#include "services/windows/windows_directory.hpp"
#else
#include "services/posix/posix_directory.hpp"
#endif
#include "support/faulty_directory.hpp"
#include "support/files.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

using testing_support::FaultyDirectory;
using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::write_file;
#ifdef _WIN32
using RealDirectory = WindowsDirectory;
#else
using RealDirectory = PosixDirectory;
#endif

// A Shift-JIS literal as a string, so that texts join with +.
std::string str(const char* bytes) {
    return bytes;
}

const std::string FILE_NAME = "rata.txt";
const std::string GENRE_LABEL = str("  ジャンル："_sjis);
const std::string WIDE_SPACE = str("　"_sjis);

// The header of a normal game with genre "ポエム" on 2026-12-20 at 9:05:07, as it lands.
const std::string POEM_HEADER =
    "\r\n2026-12-20  9:05:07\r\n" + GENRE_LABEL + str("ポエム"_sjis) + "\r\n" + WIDE_SPACE;

void set_field(char* field, std::size_t size, const std::string& text) {
    ASSERT_LT(text.size(), size);
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size());
}

class SavedWorks : public testing::Test {
  protected:
    SavedWorks() {
        reset_tables();
        m.host.clock_time = DateTime{2026, 12, 20, 9, 5, 7};
        normal_game(str("ポエム\n"_sjis));
    }

    void normal_game(const std::string& genre_line) {
        GameSettings.mixed_mode = 0;
        set_field(GameSettings.genre_name, GENRE_FIELD_SIZE, genre_line);
    }

    void mixed_game(const std::string& genre_list) {
        GameSettings.mixed_mode = 1;
        set_field(GameSettings.genre_name, GENRE_FIELD_SIZE, str("混合"_sjis));
        set_field(GameSettings.mixed_genre_list, MIXED_GENRE_LIST_SIZE, genre_list);
    }

    void compose(const std::string& text) {
        set_field(WorkText.text, WORK_TEXT_SIZE, text);
        WorkText.work_text_length = static_cast<int16_t>(text.size());
    }

    std::string file() const { return m.directory.bytes(FILE_NAME); }

    HeadlessMachine m;
};

struct ExistingFileCase {
    const char* what;
    std::optional<std::string> before;  // none: no file
    std::string kept;                   // what the header follows
};

TEST_F(SavedWorks, HeaderFollowsWhatTheFileHeld) {
    const std::vector<ExistingFileCase> cases = {
        {"no file", std::nullopt, ""},
        {"empty file", "", ""},
        {"last byte Ctrl-Z", "old\r\n\x1A", "old\r\n"},
        {"only a Ctrl-Z", "\x1A", ""},
        {"last byte ordinary", "old", "old"},
        {"last byte a newline", "old\r\n", "old\r\n"},
        {"last byte a lone CR", "old\r", "old\r"},
        {"Ctrl-Z before the last byte",
         "a\x1A"
         "b",
         "a\x1A"
         "b"},
        {"Ctrl-Z then a newline", "old\x1A\r\n", "old\x1A\r\n"},
    };
    for (const ExistingFileCase& c : cases) {
        m.directory.erase(FILE_NAME);
        if (c.before) {
            m.directory.put(FILE_NAME, *c.before);
        }
        write_game_header();
        EXPECT_EQ(file(), c.kept + POEM_HEADER) << c.what;
    }
}

struct ClockCase {
    DateTime now;
    std::string line;
};

TEST_F(SavedWorks, DateAndTimePadOnlyTheTimeFields) {
    const std::vector<ClockCase> cases = {
        {{2026, 12, 20, 9, 5, 7}, "2026-12-20  9:05:07"},
        {{1993, 1, 2, 23, 59, 0}, "1993-1-2 23:59:00"},
        {{2000, 10, 31, 0, 0, 9}, "2000-10-31  0:00:09"},
        {{1989, 7, 4, 12, 30, 45}, "1989-7-4 12:30:45"},
    };
    for (const ClockCase& c : cases) {
        m.directory.erase(FILE_NAME);
        m.host.clock_time = c.now;
        write_game_header();
        EXPECT_EQ(file().substr(0, 2 + c.line.size() + 2), "\r\n" + c.line + "\r\n") << c.line;
    }
}

TEST_F(SavedWorks, NormalGameWorksFollowTheGenreLine) {
    write_game_header();
    compose(str("カゼ"_sjis) + WIDE_SPACE + str("ト"_sjis));
    EXPECT_TRUE(append_work());
    EXPECT_TRUE(append_work());
    const std::string work = str("カゼ"_sjis) + WIDE_SPACE + str("ト"_sjis);
    // The genre's own newline puts the closing full-width space before the first work.
    EXPECT_EQ(file(), POEM_HEADER + work + "\r\n" + work + "\r\n");
}

TEST_F(SavedWorks, MixedGameListsBothGenresAfterMixed) {
    mixed_game(str("ポエム＋コント\n"_sjis));
    write_game_header();
    compose(str("ウミ"_sjis));
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), "\r\n2026-12-20  9:05:07\r\n" + GENRE_LABEL + str("混合"_sjis) + WIDE_SPACE +
                          str("ポエム＋コント"_sjis) + "\r\n" + str("ウミ"_sjis) + "\r\n");
}

TEST_F(SavedWorks, LongestGenreAndGenreListAreWrittenWhole) {
    const std::string nine_kana = str("アイウエオカキクケ"_sjis);  // 18 bytes, 19 with the newline
    normal_game(nine_kana + "\n");
    write_game_header();
    EXPECT_EQ(file(),
              "\r\n2026-12-20  9:05:07\r\n" + GENRE_LABEL + nine_kana + "\r\n" + WIDE_SPACE);

    // 48 bytes of genres and "＋", 49 with the newline: the whole field but its terminator.
    const std::string list =
        str("アイウエオカキクケコサシ"_sjis) + str("＋"_sjis) + str("タチツテトナニヌネノハ"_sjis);
    ASSERT_EQ(list.size() + 1, MIXED_GENRE_LIST_SIZE - 1);
    m.directory.erase(FILE_NAME);
    mixed_game(list + "\n");
    write_game_header();
    EXPECT_EQ(file(), "\r\n2026-12-20  9:05:07\r\n" + GENRE_LABEL + str("混合"_sjis) + WIDE_SPACE +
                          list + "\r\n");
}

TEST_F(SavedWorks, UnterminatedGenreFieldEndsAtTheField) {
    std::memset(GameSettings.genre_name, 'g', GENRE_FIELD_SIZE);
    set_field(GameSettings.mixed_genre_list, MIXED_GENRE_LIST_SIZE, "list");
    write_game_header();
    EXPECT_EQ(file(), "\r\n2026-12-20  9:05:07\r\n" + GENRE_LABEL +
                          std::string(GENRE_FIELD_SIZE, 'g') + WIDE_SPACE);
}

TEST_F(SavedWorks, EmptyWorkIsAnEmptyLine) {
    m.directory.put(FILE_NAME, "old\r\n");
    compose("");
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), "old\r\n\r\n");
}

TEST_F(SavedWorks, SaveCreatesAMissingFile) {
    compose(str("ウミ"_sjis));
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), str("ウミ"_sjis) + "\r\n");
}

TEST_F(SavedWorks, FullWorkBufferIsSavedWithoutWritingPastIt) {
    const std::string longest(WORK_TEXT_SIZE - 1, 'x');
    compose(longest);
    const WorkTextBuffer before = WorkText;
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), longest + "\r\n");
    EXPECT_EQ(std::memcmp(&before, &WorkText, sizeof WorkText), 0) << "the work was changed";
}

TEST_F(SavedWorks, SaveWritesOnlyTheComposedLength) {
    compose(str("ウミ"_sjis) + str("カゼ"_sjis));
    WorkText.work_text_length = 4;
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), str("ウミ"_sjis) + "\r\n");
}

// The disk refuses the write: nothing reaches the file, and what it held stays byte for byte.
struct FailureCase {
    const char* what;
    std::string before;
    std::optional<uint64_t> free_bytes;
    bool fail_sync;
};

TEST_F(SavedWorks, RefusedWritesLeaveTheFileAsItWas) {
    const std::vector<FailureCase> cases = {
        {"full disk, ends in Ctrl-Z", "old\r\n\x1A", 3, false},
        {"full disk, ends in text", "old\r\n", 3, false},
        {"full disk, empty file", "", 0, false},
        {"sync fails, ends in Ctrl-Z", "old\r\n\x1A", std::nullopt, true},
        {"sync fails, ends in text", "old\r\n", std::nullopt, true},
    };
    compose(str("ウミ"_sjis));
    for (const FailureCase& c : cases) {
        m.directory.put(FILE_NAME, c.before);
        m.directory.free_bytes = c.free_bytes;
        m.directory.fail_sync = c.fail_sync;
        write_game_header();
        EXPECT_EQ(file(), c.before) << c.what << ": header";
        EXPECT_FALSE(append_work()) << c.what;
        EXPECT_EQ(file(), c.before) << c.what << ": save";
    }
}

TEST_F(SavedWorks, SaveOnAFullDiskAfterAHeaderKeepsTheHeader) {
    write_game_header();
    const std::string header = file();
    m.directory.free_bytes = 5;  // less than the line and its CR LF
    compose(str("ウミカゼ"_sjis));
    EXPECT_FALSE(append_work());
    EXPECT_EQ(file(), header);
    m.directory.free_bytes.reset();
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), header + str("ウミカゼ"_sjis) + "\r\n");
}

TEST_F(SavedWorks, HeaderThatCouldNotBeWrittenComesWithTheFirstWork) {
    const std::vector<std::string> befores = {"", "old\r\n", "old\r\n\x1A"};
    for (const std::string& before : befores) {
        m.directory.put(FILE_NAME, before);
        m.directory.free_bytes = 0;  // full at the start of the game
        write_game_header();
        compose(str("ウミ"_sjis));
        EXPECT_FALSE(append_work());
        EXPECT_EQ(file(), before) << "still full";
        m.directory.free_bytes.reset();
        EXPECT_TRUE(append_work());
        EXPECT_TRUE(append_work());
        // The header goes where it would have gone at the start: over a Ctrl-Z mark.
        const std::string kept = before.empty() || before.back() != '\x1A'
                                     ? before
                                     : before.substr(0, before.size() - 1);
        const std::string work_line = str("ウミ"_sjis) + "\r\n";
        EXPECT_EQ(file(), kept + POEM_HEADER + work_line + work_line) << before;
    }
}

TEST_F(SavedWorks, OwedHeaderKeepsTheTimeTheGameBegan) {
    m.directory.free_bytes = 0;
    write_game_header();
    m.directory.free_bytes.reset();
    m.host.clock_time = DateTime{2027, 1, 1, 0, 0, 0};
    compose("");
    EXPECT_TRUE(append_work());
    EXPECT_EQ(file(), POEM_HEADER + "\r\n");
}

// A file-size limit (ulimit -f): a write is cut at the limit and then fails, as write() does
// once SIGXFSZ is ignored.
TEST_F(SavedWorks, WriteCutShortByASizeLimitIsRolledBack) {
    const std::string before = std::string(8136, 'x') + "\x1A";
    FaultyDirectory disk;
    disk.write_limit = 8192;
    disk.memory.put(FILE_NAME, before);
    Machine limited_machine{m.console, m.host, m.host.sound(), disk};
    MachineScope scope{limited_machine};
    write_game_header();  // fits below the limit, over the mark
    const std::string with_header = before.substr(0, before.size() - 1) + POEM_HEADER;
    ASSERT_EQ(disk.memory.bytes(FILE_NAME), with_header);
    compose(str("ウミカゼウミカゼウミカゼウミカゼウミカゼ"_sjis));
    EXPECT_FALSE(append_work());
    EXPECT_EQ(disk.memory.bytes(FILE_NAME), with_header);

    // The same for a header cut short: the mark it would have covered comes back.
    disk.memory.put(FILE_NAME, std::string(8180, 'x') + "\x1A");
    write_game_header();
    EXPECT_EQ(disk.memory.bytes(FILE_NAME), std::string(8180, 'x') + "\x1A");
}

// What the program tells after the game: the works that reached the file, and no others.
TEST_F(SavedWorks, CountsTheWorksThatReachedTheFile) {
    EXPECT_EQ(works_saved_this_game(), 0);
    compose(str("ウミ"_sjis));
    EXPECT_TRUE(append_work());
    EXPECT_TRUE(append_work());
    m.directory.free_bytes = 0;
    EXPECT_FALSE(append_work());
    EXPECT_EQ(works_saved_this_game(), 2);
    reset_tables();  // a new game
    EXPECT_EQ(works_saved_this_game(), 0);
}

TEST_F(SavedWorks, UnopenableFileIsNotTouched) {
    m.directory.put(FILE_NAME, "old\x1A");
    m.directory.make_unreadable(FILE_NAME);
    write_game_header();
    compose(str("ウミ"_sjis));
    EXPECT_FALSE(append_work());
    EXPECT_EQ(file(), "old\x1A");
}

// A file whose first read fails (a sector that reads only on a retry); all else works.
TEST_F(SavedWorks, FailedReadOfTheLastByteIsNotTakenForTheMark) {
    // Text mode reports a failed read as the end of the file, like a Ctrl-Z mark; writing over
    // the byte would lose it, so the header is not written at the start.
    FaultyDirectory disk;
    disk.first_read_fails = true;
    disk.memory.put(FILE_NAME, "old!");
    Machine flaky_machine{m.console, m.host, m.host.sound(), disk};
    MachineScope scope{flaky_machine};
    write_game_header();
    EXPECT_EQ(disk.memory.bytes(FILE_NAME), "old!");
    compose(str("ウミ"_sjis));
    // Appending reads nothing: the owed header and the work go in at the end.
    EXPECT_TRUE(append_work());
    EXPECT_EQ(disk.memory.bytes(FILE_NAME), "old!" + POEM_HEADER + str("ウミ"_sjis) + "\r\n");
}

// The same bytes on a real disk, over a file that is there (on Windows too).
TEST_F(SavedWorks, RealFolderGetsTheSameBytes) {
    const TemporaryFolder folder;
    const std::filesystem::path saved = folder.path() / FILE_NAME;
    write_file(saved, "old\r\n\x1A");

    RealDirectory disk(folder.path().string());
    Machine real_machine{m.console, m.host, m.host.sound(), disk};
    MachineScope scope{real_machine};
    write_game_header();
    compose(str("ウミ"_sjis));
    EXPECT_TRUE(append_work());
    EXPECT_TRUE(append_work());
    const std::string work_line = str("ウミ"_sjis) + "\r\n";
    EXPECT_EQ(read_file(saved), "old\r\n" + POEM_HEADER + work_line + work_line);

    std::filesystem::remove(saved);
    write_game_header();
    EXPECT_EQ(read_file(saved), POEM_HEADER);
}

}  // namespace
}  // namespace nuerata
