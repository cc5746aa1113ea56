// DOS text-mode files and the directory search, in memory and in a real folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "hosts/headless/memory_directory.hpp"
#include "pc98/text_file.hpp"
#include "services/posix/posix_directory.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::write_file;

// Gathers pieces until read_line fails. One buffer serves every call, so each piece is copied into
// a string before the next read overwrites it. The size counts the closing NUL: a size of 4 gives
// at most three characters.
std::vector<std::string> read_lines(TextFile& file, int size) {
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    while (file.read_line(buffer.data(), size)) {
        lines.emplace_back(buffer.data());
    }
    return lines;
}

TEST(TextFileReading, CrLfArrivesAsLfAndCtrlZEndsTheFile) {
    MemoryDirectory directory;
    // Only the pair CR LF is turned into LF: the lone CR after "two" stays in its line and a lone
    // LF ends one. The h after \x1A is no hex digit, so the escape ends there.
    directory.put("a.dat", "one\r\ntwo\rthree\n\r\nfour\x1Ahidden\r\n");
    auto file = TextFile::open(directory, "a.dat", TextMode::read);
    ASSERT_NE(file, nullptr);
    // "four" comes without a newline because Ctrl-Z cut it off; the text behind the mark is not
    // returned.
    EXPECT_EQ(read_lines(*file, 120),
              (std::vector<std::string>{"one\n", "two\rthree\n", "\n", "four"}));
    EXPECT_TRUE(file->at_eof());
}

TEST(TextFileReading, LinesComeInPiecesOfTheLimit) {
    MemoryDirectory directory;
    directory.put("a.dat", "abcdefg\r\nhi");
    auto file = TextFile::open(directory, "a.dat", TextMode::read);
    // Three characters and a NUL fill the limit of 4. "g\n" is shorter because a newline ends a
    // piece even with room left, and "hi" because the file ends.
    EXPECT_EQ(read_lines(*file, 4), (std::vector<std::string>{"abc", "def", "g\n", "hi"}));
}

TEST(TextFileReading, LargeFileReadsAcrossBufferBoundaries) {
    std::string bytes;
    std::vector<std::string> expected;
    // The lines come to 31,890 bytes of steadily shifting length, so a CR and LF parted by a
    // refill of the buffer would show as a stray CR in some line.
    for (int i = 0; i < 3000; ++i) {
        expected.push_back("line " + std::to_string(i) + "\n");
        bytes += "line " + std::to_string(i) + "\r\n";
    }
    MemoryDirectory directory;
    directory.put("big.dat", bytes);
    auto file = TextFile::open(directory, "big.dat", TextMode::read);
    EXPECT_EQ(read_lines(*file, 120), expected);
}

TEST(TextFileOpening, ModesAndNames) {
    MemoryDirectory directory;
    // Reading and updating need a file that exists; appending makes one, and it is there even
    // though nothing was written.
    EXPECT_EQ(TextFile::open(directory, "none.txt", TextMode::read), nullptr);
    EXPECT_EQ(TextFile::open(directory, "none.txt", TextMode::update), nullptr);
    EXPECT_NE(TextFile::open(directory, "new.txt", TextMode::append), nullptr);
    EXPECT_TRUE(directory.exists("new.txt"));
    // Append would otherwise create the file, so these two show that the name itself is refused:
    // one leads out of the directory, the other is empty.
    EXPECT_EQ(TextFile::open(directory, "../escape.txt", TextMode::append), nullptr);
    EXPECT_EQ(TextFile::open(directory, "", TextMode::append), nullptr);
}

TEST(TextFileWriting, NewlinesBecomeCrLfAndAppendGoesToTheEnd) {
    MemoryDirectory directory;
    directory.put("rata.txt", "old\r\n");
    auto file = TextFile::open(directory, "rata.txt", TextMode::append);
    EXPECT_TRUE(file->write("\nnew line\n"));
    EXPECT_TRUE(file->close());
    // The first CR LF is the file's own, the second comes from the newline that opens the written
    // text.
    EXPECT_EQ(directory.bytes("rata.txt"), "old\r\n\r\nnew line\r\n");
}

TEST(TextFileWriting, UpdateOverwritesAnEndOfFileMark) {
    MemoryDirectory directory;
    directory.put("rata.txt", "kept\x1A");
    auto file = TextFile::open(directory, "rata.txt", TextMode::update);
    // The file has five bytes, so this lands on offset 4, the Ctrl-Z, which reads as the end of
    // the file.
    ASSERT_TRUE(file->seek_from_end(-1));
    EXPECT_EQ(file->read_char(), TEXT_EOF);
    file->clear_error();
    // Seeking again puts the position on the mark whatever the read did to it, so the new text
    // replaces the mark instead of following it, where a reader would stop before it.
    ASSERT_TRUE(file->seek_from_end(-1));
    EXPECT_TRUE(file->write("more\n"));
    EXPECT_TRUE(file->close());
    EXPECT_EQ(directory.bytes("rata.txt"), "keptmore\r\n");
}

TEST(TextFileWriting, FullDiskLeavesTheFileAsItWas) {
    MemoryDirectory directory;
    directory.put("rata.txt", "precious\x1A");
    // The text below needs 15 bytes once its newline is CR LF. Taking over the mark's byte still
    // leaves 14 to find, and 3 are free.
    directory.free_bytes = 3;
    auto file = TextFile::open(directory, "rata.txt", TextMode::update);
    ASSERT_TRUE(file->seek_from_end(-1));
    file->write("a longer text\n");
    // The result of close is what tells a caller that the text was lost; the old bytes, mark
    // included, must then be whole.
    EXPECT_FALSE(file->close());
    EXPECT_EQ(directory.bytes("rata.txt"), "precious\x1A");

    auto appending = TextFile::open(directory, "rata.txt", TextMode::append);
    appending->write("line\n");
    EXPECT_FALSE(appending->close());
    EXPECT_EQ(directory.bytes("rata.txt"), "precious\x1A");
}

TEST(TextFileWriting, LateSyncFailureRollsBack) {
    MemoryDirectory directory;
    directory.put("rata.txt", "precious");
    // Here it is the sync that fails, not the space, so the failure comes after the text was
    // accepted and the old content has to be brought back.
    directory.fail_sync = true;
    auto file = TextFile::open(directory, "rata.txt", TextMode::append);
    file->write("line\n");
    EXPECT_FALSE(file->close());
    EXPECT_EQ(directory.bytes("rata.txt"), "precious");
}

TEST(DataFileSearch, MatchesDatInAnyCaseSorted) {
    MemoryDirectory directory;
    // The last three names fail for different reasons: no dot, a longer extension, and nothing
    // before the dot. The order is by byte value, so capital C comes before small a.
    for (const char* name : {"b.dat", "CARD.DAT", "a.Dat", "rata.txt", "dat", "x.data", ".dat"}) {
        directory.put(name, "");
    }
    EXPECT_EQ(find_data_files(directory), (std::vector<std::string>{"CARD.DAT", "a.Dat", "b.dat"}));
}

class PosixDirectoryTest : public ::testing::Test {
  protected:
    TemporaryFolder temporary{"nuerata-files"};
    // Built from temporary, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    std::filesystem::path folder = temporary.path();
};

TEST_F(PosixDirectoryTest, ReadsWritesAndLists) {
    write_file(folder / "One.DAT", "genr\r\nhome\r\n");
    std::filesystem::create_directory(folder / "sub.dat");
    // A link is listed where it leads to a file.
    std::filesystem::create_symlink(folder / "One.DAT", folder / "link.dat");
    // A folder is left out although its name ends in .dat, both by itself and through a link.
    std::filesystem::create_directory_symlink(folder / "sub.dat", folder / "folder.dat");
    PosixDirectory directory(folder.string());
    EXPECT_EQ(find_data_files(directory), (std::vector<std::string>{"One.DAT", "link.dat"}));

    auto in = TextFile::open(directory, "One.DAT", TextMode::read);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_lines(*in, 120), (std::vector<std::string>{"genr\n", "home\n"}));
    EXPECT_EQ(TextFile::open(directory, "sub.dat", TextMode::read), nullptr);

    auto out = TextFile::open(directory, "rata.txt", TextMode::append);
    ASSERT_NE(out, nullptr);
    out->write("\nwork\n");
    EXPECT_TRUE(out->close());
    // The file did not exist, so append began with an empty one and the leading newline is its
    // first two bytes.
    EXPECT_EQ(read_file(folder / "rata.txt"), "\r\nwork\r\n");
}

TEST_F(PosixDirectoryTest, FifoNamedLikeADataFileIsNotOpened) {
    const std::string fifo = (folder / "trap.dat").string();
    // The owner may read and write it, so a refusal comes from the kind of file and not from its
    // permissions. Opening a FIFO for reading normally waits for a writer, which would hang the
    // test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PosixDirectory directory(folder.string());
    EXPECT_EQ(TextFile::open(directory, "trap.dat", TextMode::read), nullptr);
    EXPECT_TRUE(find_data_files(directory).empty());
}

}  // namespace
}  // namespace nuerata
