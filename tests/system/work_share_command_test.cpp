// `nuerata works --image` and `--text`, run as a player runs them: the PNG read back with libpng
// pixel for pixel against the picture drawn natively, the share text, the errors and their
// exit statuses, the rata.txt left as it was, and a picture that replaces a file whole or not at
// all, never through a link, a device or a fifo.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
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

namespace fs = std::filesystem;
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

// Wrappers of the program: `ulimit -f 1`, a file-size limit far below a picture's size; strace,
// which kills it with SIGKILL as it starts its first write.
const std::vector<std::string> FILE_SIZE_LIMITED = {"sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh"};
const std::vector<std::string> KILLED_AT_FIRST_WRITE = {
    "strace", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e", "inject=write:signal=KILL"};

class WorkShareCommand : public ::testing::Test {
  protected:
    // The folder is a member and so exists before this body runs, even though it is declared last.
    WorkShareCommand() { testing_support::write_file(folder.path() / "rata.txt", SAVED_WORKS); }

    // `nuerata works` with `arguments` in the folder, started by `wrapper` when it is given, in
    // no locale: its messages in English.
    CommandResult run(const std::vector<std::string>& arguments,
                      std::vector<std::string> wrapper = {}) const {
        std::vector<std::string> command = std::move(wrapper);
        command.insert(command.end(), {"env", "-C", folder.path().string(),
                                       testing_support::nuerata_program(), "works"});
        command.insert(command.end(), arguments.begin(), arguments.end());
        return testing_support::run(command,
                                    {-1, -1, {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"}});
    }

    std::vector<std::string> names() const { return testing_support::names_in(folder.path()); }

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

// A picture that cannot be written whole (a file-size limit here, a full disk alike) leaves the
// file it was to replace as it was, and nothing else in its folder.
TEST_F(WorkShareCommand, AFailedPictureLeavesTheOldFileAsItWas) {
    testing_support::write_file(folder.path() / "old.png", "precious\n");
    const CommandResult result = run({"--image", "old.png"}, FILE_SIZE_LIMITED);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "nuerata works: old.png: File too large\n");
    EXPECT_EQ(testing_support::read_file(folder.path() / "old.png"), "precious\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"old.png", "rata.txt"}));
}

// Killed halfway, the program leaves the old file as it was: only its own temporary file, with a
// part of the picture, stays behind.
TEST_F(WorkShareCommand, AProgramKilledWhileWritingLeavesTheOldFile) {
    ASSERT_EQ(testing_support::run({"sh", "-c", "command -v strace"}).status, 0)
        << "strace is missing: scripts/install-deps test installs it";
    testing_support::write_file(folder.path() / "old.png", "precious\n");
    const CommandResult result = run({"--image", "old.png"}, KILLED_AT_FIRST_WRITE);
    EXPECT_EQ(result.status, 128 + SIGKILL) << result.errors;
    EXPECT_EQ(testing_support::read_file(folder.path() / "old.png"), "precious\n");
}

// The picture is a new file that takes the name: the old file's other names (hard links) keep
// what it held.
TEST_F(WorkShareCommand, APictureReplacesTheFileAndNotItsBytes) {
    testing_support::write_file(folder.path() / "old.png", "precious\n");
    fs::create_hard_link(folder.path() / "old.png", folder.path() / "other-name.png");
    const CommandResult result = run({"--image", "old.png"});
    EXPECT_EQ(result.status, 0) << result.errors;
    expect_picture_of(LAST, "old.png");
    EXPECT_TRUE(testing_support::read_file(folder.path() / "other-name.png") == "precious\n")
        << "the old file was written over";
    EXPECT_EQ(fs::hard_link_count(folder.path() / "old.png"), 1U);
}

// A name that holds anything but a regular file is refused and left as it is: a link, even one
// that leads nowhere yet, is never written through (a name is never a way elsewhere), and a
// device or a fifo is neither written nor replaced.
TEST_F(WorkShareCommand, RefusesANameThatIsNoRegularFile) {
    const fs::path victim = folder.path() / "victim.txt";
    testing_support::write_file(victim, "precious\n");
    fs::create_symlink(victim, folder.path() / "link.png");
    fs::create_symlink(folder.path() / "elsewhere.png", folder.path() / "dangling.png");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.png").c_str(), 0600), 0);
    // A reader that does not block, so that a write into the fifo would not hang.
    const int reader = ::open((folder.path() / "fifo.png").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 1 << 20);

    struct Case {
        std::string name;
        bool limited;  // under a file-size limit
        std::string errors;
    };
    const Case cases[] = {
        {"link.png", false, "nuerata works: link.png: not a regular file\n"},
        {"link.png", true, "nuerata works: link.png: not a regular file\n"},
        {"dangling.png", false, "nuerata works: dangling.png: not a regular file\n"},
        {"fifo.png", false, "nuerata works: fifo.png: not a regular file\n"},
        {".", false, "nuerata works: .: Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult result =
            run({"--image", c.name}, c.limited ? FILE_SIZE_LIMITED : std::vector<std::string>{});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, c.errors);
    }
    EXPECT_TRUE(testing_support::read_file(victim) == "precious\n") << "written through the link";
    EXPECT_EQ(fs::read_symlink(folder.path() / "link.png"), victim);
    EXPECT_EQ(fs::read_symlink(folder.path() / "dangling.png"), folder.path() / "elsewhere.png");
    EXPECT_TRUE(fs::is_fifo(folder.path() / "fifo.png"));
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the fifo";
    ::close(reader);
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.png", "fifo.png", "link.png", "rata.txt",
                                                 "victim.txt"}));
}

// A device is neither removed nor replaced: a twin of /dev/full made in the test's folder (where a
// mistake can harm no real device), whose writes fail, and one of /dev/null, whose writes do not.
TEST_F(WorkShareCommand, RefusesADeviceAndLeavesIt) {
    const fs::path full = folder.path() / "full.png";
    const fs::path null = folder.path() / "null.png";
    if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0 ||
        ::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device needs the privilege to: " << std::strerror(errno);
    }
    for (const char* name : {"full.png", "null.png"}) {
        SCOPED_TRACE(name);
        const CommandResult result = run({"--image", name});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, "nuerata works: " + std::string(name) + ": not a regular file\n");
    }
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_EQ(names(), (std::vector<std::string>{"full.png", "null.png", "rata.txt"}));
}

}  // namespace
}  // namespace nuerata
