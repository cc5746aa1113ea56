// Lines of card data files as every reader takes them: control bytes as blanks, never half a
// character, long lines cut between characters, and no more than the first mebibyte read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carddata/data_lines.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::sjis;

// Runs raw bytes through the reader and collects what each read_line call gives, so that a case
// can compare whole lists of pieces. The file is opened with TextFile::open rather than
// open_data_file, so no UTF-8 conversion comes before the reader.
std::vector<std::string> pieces_of(const std::string& bytes, int size) {
    MemoryDirectory directory;
    directory.put("a.dat", bytes);
    std::unique_ptr<TextFile> file = TextFile::open(directory, "a.dat", TextMode::read);
    DataLineReader lines(*file);
    std::vector<std::string> pieces;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    // The return value ends the loop, not an empty piece: a file holding only a lead byte still
    // gives one piece, "".
    while (lines.read_line(buffer.data(), size)) {
        // The piece is taken up to its terminating NUL, so a NUL left in the data would cut it
        // short.
        pieces.emplace_back(buffer.data());
    }
    return pieces;
}

struct PiecesCase {
    const char* what;
    std::string bytes;
    // Counts the terminating NUL: with 5 a piece holds at most 4 bytes, so "abc" stops at 3 rather
    // than take half of the next two-byte character.
    int size;
    std::vector<std::string> pieces;
};

TEST(DataLines, EveryPieceIsWholeCharactersWithoutControls) {
    const std::string a = sjis("あ");  // 0x82 0xA0
    // Some literals below are split after a hex escape because a following b or c would be read as
    // another hex digit. The NUL case gives its length, 5, since the literal would otherwise end
    // at the NUL.
    const std::vector<PiecesCase> cases = {
        {"a well-formed deck reads as it is",
         sjis("genr\r\n暮らし\r\ncard\r\nねこ,いぬ\r\n"),
         120,
         {"genr\n", sjis("暮らし") + "\n", "card\n", sjis("ねこ,いぬ") + "\n"}},
        {"a lone lead byte before the newline", "\x81\r\na,b\r\n", 120, {"\n", "a,b\n"}},
        {"a lead byte before a lone LF", "x\x9f\ny\n", 120, {"x\n", "y\n"}},
        {"a lead byte at the end of the file", "ab\x81", 120, {"ab"}},
        {"only a lead byte", "\x81", 120, {""}},
        {"a lead byte before a byte that ends no character",
         "a\x81 b\x82\x1b"
         "c\r\n",
         120,
         {"a b c\n"}},
        {"controls become blanks",
         "\x1b]0;t\x07\x1b[2J\tx\x0b\x0c\x7f\r\n",
         120,
         {" ]0;t  [2J x   \n"}},
        {"a lone CR is a control", "a\rb\r\n", 120, {"a b\n"}},
        {"a NUL byte is a control", std::string("a\0b\r\n", 5), 120, {"a b\n"}},
        {"a Ctrl-Z still ends the file",
         "a\r\n\x1a"
         "b\r\n",
         120,
         {"a\n"}},
        {"a long line is cut before a character", "abc" + a + a, 5, {"abc", a + a}},
        {"a cut that falls on a character boundary",
         "a" + a + a + "b\n",
         4,
         {"a" + a, a + "b", "\n"}},
        {"a cut character before the newline", "abc\x81\n", 5, {"abc", "\n"}},
        {"half-width katakana are one-byte characters", "\xb1\xb2\n", 3, {"\xb1\xb2", "\n"}},
    };
    for (const PiecesCase& c : cases) {
        EXPECT_EQ(pieces_of(c.bytes, c.size), c.pieces) << c.what;
    }
}

TEST(DataLines, AFileIsReadUpToItsFirstMebibyte) {
    // A huge file of NUL bytes (what `truncate -s` makes) with a line after the limit.
    std::string bytes(DATA_READ_LIMIT + 10, '\0');
    // Starts 10 bytes past the limit, so none of it may turn up in the pieces.
    bytes += "\r\ngenr\r\nlate\r\n";
    const std::vector<std::string> pieces = pieces_of(bytes, 120);
    std::size_t total = 0;
    for (const std::string& piece : pieces) {
        // NUL bytes come out as blanks; a letter or a newline here would come from beyond the
        // limit.
        EXPECT_EQ(piece.find_first_not_of(' '), std::string::npos);
        total += piece.size();
    }
    // The exact sum also catches reading that stops early or loses bytes between pieces.
    EXPECT_EQ(total, DATA_READ_LIMIT);
}

}  // namespace
}  // namespace nuerata
