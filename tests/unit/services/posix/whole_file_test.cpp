// A file replaced whole: the new bytes under the name, the permissions asked for less the umask,
// a link replaced and never written through, and on any failure the old file as it was and no
// temporary file left in the folder.  A new file: made only where the name holds nothing, and
// removed when it cannot be written whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "services/posix/whole_file.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TemporaryFolder;
using testing_support::write_file;

// While it lives, this process may write files of `bytes` bytes at most, and a larger write
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_limit_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_limit_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_limit_);
        ::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
};

class ReplaceFile : public ::testing::Test {
  protected:
    std::vector<std::string> names() const { return testing_support::names_in(folder_.path()); }

    TemporaryFolder folder_{"nuerata-whole-file"};
    fs::path file_ = folder_.path() / "out.dat";
};

TEST_F(ReplaceFile, MakesOrReplacesTheFileWithThePermissionsLessTheUmask) {
    const mode_t old_mask = ::umask(022);
    EXPECT_FALSE(replace_file(file_, "new"));
    EXPECT_EQ(read_file(file_), "new");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0644));

    // A hard link to the old file keeps the old bytes: the name gets a new file.
    fs::create_hard_link(file_, folder_.path() / "old.dat");
    EXPECT_FALSE(replace_file(file_, "newer", fs::perms(0640)));
    ::umask(old_mask);
    EXPECT_EQ(read_file(file_), "newer");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0640));
    EXPECT_EQ(read_file(folder_.path() / "old.dat"), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"old.dat", "out.dat"}));
}

TEST_F(ReplaceFile, ReplacesALinkAndLeavesItsTargetAlone) {
    const fs::path target = folder_.path() / "victim.txt";
    write_file(target, "precious");
    fs::create_symlink(target, file_);
    const fs::path dangling = folder_.path() / "dangling.dat";
    fs::create_symlink(folder_.path() / "created-elsewhere", dangling);

    EXPECT_FALSE(replace_file(file_, "new"));
    EXPECT_FALSE(replace_file(dangling, "new"));
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_EQ(read_file(file_), "new");
    EXPECT_EQ(read_file(target), "precious");
    EXPECT_EQ(read_file(dangling), "new");
    EXPECT_FALSE(fs::exists(folder_.path() / "created-elsewhere"));
}

TEST_F(ReplaceFile, AFailureLeavesTheOldFileAndNoTemporaryFile) {
    write_file(file_, "precious");
    fs::create_directory(folder_.path() / "folder.dat");
    {
        const FileSizeLimit limit(4);
        EXPECT_EQ(replace_file(file_, "longer than four bytes"),
                  std::error_code(EFBIG, std::system_category()));
    }
    // A name the rename cannot take: a folder.
    EXPECT_EQ(replace_file(folder_.path() / "folder.dat", "new"),
              std::error_code(EISDIR, std::system_category()));
    EXPECT_EQ(replace_file(folder_.path() / "missing" / "out.dat", "new"),
              std::error_code(ENOENT, std::system_category()));
    EXPECT_EQ(read_file(file_), "precious");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder.dat", "out.dat"}));
}

using CreateFile = ReplaceFile;

TEST_F(CreateFile, MakesANewFileWithThePermissionsLessTheUmask) {
    const mode_t old_mask = ::umask(027);
    EXPECT_FALSE(create_file(file_, "new"));
    ::umask(old_mask);
    EXPECT_EQ(read_file(file_), "new");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms(0640));
}

// Whatever the name holds stays as it is: a file, a link to one, a link that leads nowhere yet.
TEST_F(CreateFile, NeverOverWhatTheNameHolds) {
    const fs::path target = folder_.path() / "victim.txt";
    write_file(target, "precious");
    fs::create_symlink(target, folder_.path() / "link.dat");
    fs::create_symlink(folder_.path() / "created-elsewhere", folder_.path() / "dangling.dat");
    for (const char* name : {"victim.txt", "link.dat", "dangling.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(create_file(folder_.path() / name, "new"),
                  std::error_code(EEXIST, std::system_category()));
    }
    EXPECT_EQ(read_file(target), "precious");
    EXPECT_FALSE(fs::exists(folder_.path() / "created-elsewhere"));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.dat", "link.dat", "victim.txt"}));
}

TEST_F(CreateFile, AFileThatCannotBeWrittenWholeIsRemoved) {
    {
        const FileSizeLimit limit(4);
        EXPECT_EQ(create_file(file_, "longer than four bytes"),
                  std::error_code(EFBIG, std::system_category()));
    }
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace nuerata
