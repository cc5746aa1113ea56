// The Windows services on a real disk: a folder's files by UTF-8 names, Japanese ones too, files
// written whole over files that are there, the game folder filled once, and a folder that cannot
// be written.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc98/files.hpp"
#include "services/paths/utf8_path.hpp"
#include "services/windows/game_folder.hpp"
#include "services/windows/program_folder.hpp"
#include "services/windows/whole_file.hpp"
#include "services/windows/wide_text.hpp"
#include "services/windows/windows_directory.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::write_file;

// Written as byte escapes, so the strings hold the same UTF-8 bytes whatever character set the
// compiler takes the source to be in.
const std::string BOUKEN = "\xE5\x86\x92\xE9\x99\xBA";  // 冒険
const std::string GAKUEN = "\xE5\xAD\xA6\xE5\x9C\x92";  // 学園

// A folder named 冒険 in a temporary folder, as the player may name one.
class JapaneseFolder : public ::testing::Test {
  protected:
    // folder_ is only a path until this makes the folder; the tests count on it being there.
    void SetUp() override { fs::create_directory(folder_); }

    fs::path file(const std::string& utf8_name) const {
        return folder_ / path_from_utf8(utf8_name);
    }
    std::string utf8_folder() const { return utf8_from_path(folder_); }

    // Must stay declared before folder_, whose initialiser calls temporary_.path(): members are
    // initialised in the order of their declaration.
    TemporaryFolder temporary_{"nuerata-windows"};
    fs::path folder_ = temporary_.path() / path_from_utf8(BOUKEN);
};

// Takes a copy and sorts it, since a folder is listed in no promised order; both sides of a
// comparison go through it.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WideText, RoundTripsAndReplacesWhatIsNotUtf8) {
    EXPECT_EQ(wide_from_utf8(BOUKEN), L"\u5192\u967A");
    EXPECT_EQ(utf8_from_wide(L"\u5192\u967A.dat"), BOUKEN + ".dat");
    // U+1F3B4 is four bytes in UTF-8 but two units, D83C DFB4, in Windows' 16-bit wchar_t.
    EXPECT_EQ(utf8_from_wide(L"\U0001F3B4"), "\xF0\x9F\x8E\xB4");  // a surrogate pair
    // The literal is cut in two because a hex escape takes every hex digit after it: "\xFFb" would
    // be read as one escape. The lone FF byte becomes U+FFFD and the letters around it stay.
    EXPECT_EQ(wide_from_utf8("a\xFF"
                             "b"),
              L"a\uFFFDb");
    EXPECT_EQ(utf8_from_path(path_from_utf8(BOUKEN + "\\rata.txt")), BOUKEN + "\\rata.txt");
}

TEST_F(JapaneseFolder, ListsRegularFilesByTheirUtf8Names) {
    write_file(file(BOUKEN + ".dat"), "genr\r\n");
    write_file(file(GAKUEN + ".DAT"), "genr\r\n");
    write_file(file("notes.txt"), "");
    fs::create_directory(file("folder.dat"));
    WindowsDirectory directory(utf8_folder());
    EXPECT_EQ(sorted(directory.file_names()),
              sorted({BOUKEN + ".dat", GAKUEN + ".DAT", "notes.txt"}));
    // Two of the three listed files: the extension matches in either case, and notes.txt is no
    // card file.
    EXPECT_EQ(find_data_files(directory).size(), 2u);
    EXPECT_EQ(directory.open("folder.dat", FileAccess::read), nullptr) << "a folder is no file";
}

TEST_F(JapaneseFolder, ReadsAndWritesAtOffsets) {
    WindowsDirectory directory(utf8_folder());
    const std::string name = GAKUEN + ".dat";
    // These two opens must come before the create below: they show that neither read nor
    // read_write makes a missing file.
    EXPECT_EQ(directory.open(name, FileAccess::read), nullptr);
    EXPECT_EQ(directory.open(name, FileAccess::read_write), nullptr);
    std::unique_ptr<ByteFile> made = directory.open(name, FileAccess::create);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->write_at(0, "abcdef", 6));
    // Bytes 0 to 5 are there already, so writing 2 bytes at 8 leaves a gap at 6 and 7 and makes
    // the size 10.
    EXPECT_TRUE(made->write_at(8, "XY", 2));  // past the end: the gap reads as zeros
    EXPECT_EQ(made->size(), 10u);
    char buffer[16] = {};
    // Asks for 16 bytes at offset 2 of a 10-byte file and gets the 8 that are left: a short read
    // gives its count and is no failure.
    EXPECT_EQ(made->read_at(2, buffer, sizeof buffer), 8u);
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first, after "cdef".
    EXPECT_EQ(std::string(buffer, 8), std::string("cdef\0\0XY", 8));
    EXPECT_EQ(made->read_at(10, buffer, sizeof buffer), 0u) << "the end";
    EXPECT_EQ(made->read_at(50, buffer, sizeof buffer), 0u) << "past the end";
    EXPECT_TRUE(made->truncate(4));
    EXPECT_TRUE(made->sync());
    EXPECT_TRUE(made->close());
    EXPECT_EQ(read_file(file(name)), "abcd");

    // Reopened for writing, the file keeps its bytes.
    std::unique_ptr<ByteFile> again = directory.open(name, FileAccess::read_write);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->write_at(4, "e", 1));
    // Destroys the file object without calling close(), so the read below also shows that the
    // write is kept without it.
    again.reset();
    EXPECT_EQ(read_file(file(name)), "abcde");
}

TEST_F(JapaneseFolder, OpensPlainNamesOnly) {
    write_file(file("a.dat"), "x");
    fs::create_directory(file("sub"));
    write_file(file("sub") / "b.dat", "y");
    WindowsDirectory directory(utf8_folder());
    EXPECT_NE(directory.open("a.dat", FileAccess::read), nullptr);
    // Both spellings of sub\b.dat name a file that exists, so a null there comes from the
    // separator and not from a missing file. "C:a.dat" is relative to a drive, and NUL and CON are
    // devices that Windows finds in any folder.
    for (const char* name : {"sub\\b.dat", "sub/b.dat", "C:a.dat", "", "NUL", "CON"}) {
        EXPECT_EQ(directory.open(name, FileAccess::read), nullptr) << name;
    }
}

TEST_F(JapaneseFolder, WholeFileReplacesWhatIsThereAndLeavesNothingElse) {
    write_file(file("rata.txt"), "old works\r\n");
    // replace_file gives an error code, which is false on success, hence ASSERT_FALSE for a write
    // that worked.
    ASSERT_FALSE(replace_file(file("rata.txt"), "new works\r\n"));
    EXPECT_EQ(read_file(file("rata.txt")), "new works\r\n");
    ASSERT_FALSE(replace_file(file(BOUKEN + ".png"), std::string(100000, 'p')));
    EXPECT_EQ(read_file(file(BOUKEN + ".png")).size(), 100000u);
    std::vector<std::string> names;
    // Names are turned to UTF-8 here instead of through names_in, whose string() goes through the
    // system's narrow encoding and may not hold Japanese.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        names.push_back(utf8_from_path(entry.path().filename()));
    }
    EXPECT_EQ(sorted(names), sorted({"rata.txt", BOUKEN + ".png"})) << "no temporary file left";

    // A missing parent folder is an error and is not made on the way, unlike in
    // prepare_game_folder.
    EXPECT_EQ(replace_file(file("missing") / "rata.txt", "x"),
              std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(file("missing")));

    // Without the owner's write permission the file is read-only.  (As root, wine lets even a
    // read-only file be replaced: what Windows then refuses is not seen here.)
    ASSERT_FALSE(replace_file(file("locked.dat"), "deck", fs::perms::owner_read));
    EXPECT_NE(::GetFileAttributesW(file("locked.dat").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(read_file(file("locked.dat")), "deck");
}

TEST_F(JapaneseFolder, NewFileNeverGoesOverAnother) {
    write_file(file("mine.dat"), "mine");
    fs::create_directory(file("folder.png"));
    // The name is taken whether a file or, as with folder.png below, a folder has it; both give
    // file_exists.
    EXPECT_EQ(create_file(file("mine.dat"), "deck"), std::errc::file_exists);
    EXPECT_EQ(read_file(file("mine.dat")), "mine");
    EXPECT_EQ(create_file(file("folder.png"), "picture"), std::errc::file_exists);
    EXPECT_FALSE(create_file(file(GAKUEN + ".dat"), "deck"));
    EXPECT_EQ(read_file(file(GAKUEN + ".dat")), "deck");
    // The three are mine.dat, the folder folder.png and the new deck, so the two refused calls
    // left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3)
        << "no temporary file left";
}

TEST_F(JapaneseFolder, GameFolderIsFilledOnceAndNeverReplaced) {
    const fs::path decks = file("decks");
    fs::create_directory(decks);
    write_file(decks / path_from_utf8(BOUKEN + ".dat"), "genr\r\none\r\n");
    write_file(decks / "two.dat", "genr\r\ntwo\r\n");
    write_file(decks / "notes.txt", "not a deck");
    // AppData is not there yet either, so prepare_game_folder has to make both levels.
    const fs::path game = file("AppData") / "nuerata";
    EXPECT_FALSE(holds_card_data(game));
    // The result is the text of the problem, and an empty one means success.
    ASSERT_EQ(prepare_game_folder(game, decks), "");
    EXPECT_EQ(read_file(game / path_from_utf8(BOUKEN + ".dat")), "genr\r\none\r\n");
    EXPECT_EQ(read_file(game / "two.dat"), "genr\r\ntwo\r\n");
    EXPECT_FALSE(fs::exists(game / "notes.txt"));

    // The player's changes stay: a folder with decks is not filled again.
    write_file(game / "two.dat", "genr\r\nmine\r\n");
    // One deck is removed while two.dat stays: the folder still holds card data, so the second
    // call must not bring the removed deck back.
    fs::remove(game / path_from_utf8(BOUKEN + ".dat"));
    write_file(game / "rata.txt", "works");
    ASSERT_EQ(prepare_game_folder(game, decks), "");
    EXPECT_FALSE(fs::exists(game / path_from_utf8(BOUKEN + ".dat")));
    EXPECT_EQ(read_file(game / "two.dat"), "genr\r\nmine\r\n");
    EXPECT_EQ(read_file(game / "rata.txt"), "works");
}

TEST_F(JapaneseFolder, GameFolderIsLeftEmptyWhenADeckCannotBeCopied) {
    const fs::path decks = file("decks");
    fs::create_directory(decks);
    write_file(decks / "a.dat", "genr\r\na\r\n");
    write_file(decks / "b.dat", "genr\r\nb\r\n");
    // Held open by another program that lets no one read it.
    const HANDLE held = ::CreateFileW((decks / "b.dat").c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null. The handle was opened with
    // share mode 0, so every other open of b.dat fails until it is closed.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const fs::path game = file("game");
    const std::string problem = prepare_game_folder(game, decks);
    ::CloseHandle(held);
    EXPECT_NE(problem.find("b.dat could not be copied: Permission denied"), std::string::npos)
        << problem;
    // a.dat could be copied. Left behind, it would make the folder count as filled, and b.dat
    // would never be added by a later start.
    EXPECT_FALSE(holds_card_data(game)) << "the copies made before are removed";
    EXPECT_EQ(prepare_game_folder(game, decks), "") << "the next start fills it";
    EXPECT_TRUE(holds_card_data(game));
}

TEST(WindowsFolders, GameFolderIsInTheRoamingApplicationData) {
    const fs::path game = game_folder_path();
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game.filename(), fs::path(L"nuerata"));
    const char* appdata = std::getenv("APPDATA");
    // Stops the test here, since the path below cannot be built from a null pointer.
    ASSERT_NE(appdata, nullptr);
    EXPECT_EQ(game.parent_path(), fs::path(appdata));
    // Holds only while the test program is built into a folder named "windows".
    EXPECT_EQ(program_folder().filename(), fs::path(L"windows"))
        << utf8_from_path(program_folder());
}

// A folder on a read-only file system, which the test command mounts (read_only_folder.sh) and
// names in NUERATA_READ_ONLY_FOLDER; rata.txt and a.dat are there.
TEST(ReadOnlyFolder, FailsToWriteAndKeepsWhatIsThere) {
    const char* named = std::getenv("NUERATA_READ_ONLY_FOLDER");
    if (named == nullptr) {
        GTEST_SKIP() << "run by read_only_folder.sh on a read-only mount";
    }
    const fs::path folder(named);
    // Read before any attempt to write, to be compared with the file's bytes after them.
    const std::string before = read_file(folder / "rata.txt");
    WindowsDirectory directory(utf8_from_path(folder));
    EXPECT_EQ(find_data_files(directory), std::vector<std::string>{"a.dat"});
    EXPECT_NE(directory.open("a.dat", FileAccess::read), nullptr) << "read as ever";
    EXPECT_EQ(directory.open("rata.txt", FileAccess::read_write), nullptr);
    EXPECT_EQ(directory.open("new.txt", FileAccess::create), nullptr);
    // True means an error here: both calls return a code that is set when the write fails.
    EXPECT_TRUE(replace_file(folder / "rata.txt", "replaced"));
    EXPECT_TRUE(create_file(folder / "new.png", "picture"));
    EXPECT_EQ(read_file(folder / "rata.txt"), before);
    // The folder itself serves as the source of decks, as it holds a.dat; what fails is making
    // "game" on the read-only mount.
    EXPECT_NE(prepare_game_folder(folder / "game", folder), "");
}

}  // namespace
}  // namespace nuerata
