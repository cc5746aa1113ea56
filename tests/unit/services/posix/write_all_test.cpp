// Writes that go on until every byte is written, and stop where the descriptor takes no more.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "services/posix/write_all.hpp"
#include "support/files.hpp"

namespace nuerata {
namespace {

TEST(WriteAll, WritesEveryByteAtThePositionOrTheOffsetGiven) {
    const testing_support::TemporaryFolder folder("nuerata-write-all");
    const std::string path = (folder.path() / "file").string();
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    const std::string large(std::size_t{1} << 20, 'a');
    EXPECT_EQ(write_all(descriptor, large), large.size());
    EXPECT_EQ(write_all_at(descriptor, "bc", 1), 2U);
    // The file position stays after the first write.
    EXPECT_EQ(write_all(descriptor, "d"), 1U);
    EXPECT_EQ(write_all(descriptor, ""), 0U);
    ::close(descriptor);
    EXPECT_EQ(testing_support::read_file(path), "abc" + large.substr(3) + "d");
}

// A pipe that does not block takes what it has room for: the count says how much, errno why
// the rest was not written.
TEST(WriteAll, SaysHowMuchAFullPipeTookAndWhy) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC), 0);
    const int room = ::fcntl(pipe_ends[1], F_GETPIPE_SZ);
    ASSERT_GT(room, 0);
    const std::string bytes(static_cast<std::size_t>(room) * 2, 'x');
    errno = 0;
    EXPECT_EQ(write_all(pipe_ends[1], bytes), static_cast<std::size_t>(room));
    EXPECT_EQ(errno, EAGAIN);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
}

}  // namespace
}  // namespace nuerata
