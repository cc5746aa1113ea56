// `nuerata works --image` and `--text`, run as a player runs them: the PNG read back with libpng
// pixel for pixel against the picture drawn natively, the share text, the errors and their
// exit statuses, and the rata.txt left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "services/pixels/work_picture.hpp"
#include "support/files.hpp"
#include "support/png_reading.hpp"
#include "support/process.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::CommandResult;
using testing_support::sjis;

// Two games: a normal one with two works, the second game's work with half-width katakana and
// NEC box characters; DOS line ends.
const std::string SAVED_WORKS = sjis(
    "\r\n2026-12-20  9:05:01\r\n  ジャンル：テスト札\r\n　えおかきが？　\r\nかきくけこ\r\n"
    "\r\n2027-1-5 10:00:00\r\n  ジャンル：くらし\r\n　ｶﾞﾝﾀﾞﾙ┌─┐\r\n");

// What a picture is expected to show, in the Shift-JIS bytes of the saved file; the date is the
// exception, written in the padded form the picture uses.
struct Work {
    std::string text, genre, date;
};
// The full-width blank that ends the saved line belongs to the text here, so the picture must be
// drawn with it, though the printed share text below comes without it.
const Work FIRST{sjis("えおかきが？　"), sjis("テスト札"), "2026-12-20"};
const Work SECOND{sjis("かきくけこ"), sjis("テスト札"), "2026-12-20"};
// The file says 2027-1-5; month and day are padded to two digits before they are drawn.
const Work LAST{sjis("ｶﾞﾝﾀﾞﾙ┌─┐"), sjis("くらし"), "2027-01-05"};

// Each test gets a folder of its own with a fresh rata.txt, so pictures written by one test cannot
// satisfy another.
class WorkShareCommand : public ::testing::Test {
  protected:
    // The folder is a member and so exists before this body runs, even though it is declared last.
    WorkShareCommand() { testing_support::write_file(folder.path() / "rata.txt", SAVED_WORKS); }

    // Changing directory through env makes both the default rata.txt and relative picture names
    // resolve inside the test's folder, without moving the test process itself.
    CommandResult run(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {"env", "-C", folder.path().string(),
                                            testing_support::nuerata_program(), "works"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return testing_support::run(command);
    }

    void expect_picture_of(const Work& work, const std::string& file) const {
        const std::optional<Picture> written = testing_support::read_png(folder.path() / file);
        // A fatal assertion leaves only this helper: it keeps the empty optional from being
        // dereferenced, while the caller's loop goes on with its next case.
        ASSERT_TRUE(written) << file << " is no PNG";
        const Picture native =
            draw_work_picture({work.text, work.genre, work.date}, SHARE_PICTURE_SCALE);
        EXPECT_EQ(written->width, native.width);
        EXPECT_EQ(written->height, native.height);
        // Comparing inside EXPECT_TRUE keeps a mismatch to one short message instead of printing
        // both pixel buffers.
        EXPECT_TRUE(written->rgba == native.rgba) << file << " differs from the native picture";
    }

    testing_support::TemporaryFolder folder{"nuerata-share"};
};

TEST_F(WorkShareCommand, WritesTheChosenWorkAndPrintsItsText) {
    struct Case {
        std::vector<std::string> arguments;
        // Null when the case asks for no picture.
        const Work* work;
        std::string text;  // printed
    };
    // Works are counted from 1 across both games, so 2 is still in the first game and 3 would be
    // LAST, which is also the choice when no index is given.
    const Case cases[] = {
        {{"--image", "last.png"}, &LAST, ""},
        {{"--image=first.png", "--index=1", "rata.txt"}, &FIRST, ""},
        {{"--index", "2", "--text", "--image", "second.png"},
         &SECOND,
         "「かきくけこ」（テスト札）\n"},
        {{"--text"}, nullptr, "「ｶﾞﾝﾀﾞﾙ┌─┐」（くらし）\n"},
        {{"--text", "--index", "1"}, nullptr, "「えおかきが？」（テスト札）\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const CommandResult result = run(c.arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.output, c.text);
        EXPECT_EQ(result.errors, "");
        if (c.work != nullptr) {
            // Finds the file name in both spellings, as a separate argument and joined to --image.
            const auto image =
                std::find_if(c.arguments.begin(), c.arguments.end(),
                             [](const std::string& a) { return a.ends_with(".png"); });
            // For "--image=first.png" the sign is at 7 and the name starts at 8. Without a sign,
            // find gives npos, and npos + 1 wraps to 0, which keeps the whole argument.
            const std::string name = image->substr(image->find('=') + 1);
            expect_picture_of(*c.work, name);
        }
    }
    EXPECT_EQ(testing_support::read_file(folder.path() / "rata.txt"), SAVED_WORKS);
}

TEST_F(WorkShareCommand, RefusesWhatItCannotShare) {
    // A game begun and no work saved.
    testing_support::write_file(folder.path() / "empty.txt",
                                sjis("\r\n2026-12-20  9:05:01\r\n  ジャンル：テスト札\r\n　"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errors;
    };
    const std::string try_help = "Try 'nuerata works --help' for more information.\n";
    // Mistakes in the command line exit with 2 and add the help hint; files that cannot be used as
    // asked exit with 1 and add none. Number 4 is one past the two works of the first game plus
    // the one of the second.
    const Case cases[] = {
        {{"--index", "2"},
         2,
         "nuerata works: --index chooses the work for --image or --text\n" + try_help},
        {{"--text", "--index", "0"},
         2,
         "nuerata works: invalid work number '0' (the first work is 1)\n" + try_help},
        {{"--text", "--index", "1x"},
         2,
         "nuerata works: invalid work number '1x' (the first work is 1)\n" + try_help},
        {{"--image="}, 2, "nuerata works: --image needs a file name\n" + try_help},
        {{"--text", "--since=2026-01-01"},
         2,
         "nuerata works: --since lists works; it shares none\n" + try_help},
        {{"--text", "--index", "4"},
         1,
         "nuerata works: rata.txt: no work 4: the file holds 3 works\n"},
        {{"--text", "empty.txt"}, 1, "nuerata works: empty.txt: no saved work\n"},
        {{"--image", "no/such/folder.png"},
         1,
         "nuerata works: no/such/folder.png: No such file or directory\n"},
        {{"--text", "missing.txt"}, 1, "nuerata works: missing.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CommandResult result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // A refusal leaves standard output empty, so a script reading it never takes an error for
        // a share text.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.errors, c.errors);
    }
    EXPECT_EQ(testing_support::read_file(folder.path() / "rata.txt"), SAVED_WORKS);
}

}  // namespace
}  // namespace nuerata
