// A path's folder separator is shown as the player typed it: on Windows that is a backslash, which
// no name there can hold, so it needs no telling apart from the escapes of other bytes.
#include "text/shown_path.hpp"

#include <gtest/gtest.h>

namespace nuerata {
namespace {

TEST(ShownPath, ABackslashIsDoubledOnlyWhereANameCanHoldOne) {
#ifdef _WIN32
    EXPECT_EQ(shown_path("C:\\Users\\プレイヤー\\nuerata"), "C:\\Users\\プレイヤー\\nuerata");
    EXPECT_EQ(shown_path("C:\\e\x1B[2J"), "C:\\e\\033[2J");
#else
    EXPECT_EQ(shown_path("/home/a\\b/nuerata"), "/home/a\\\\b/nuerata");
    EXPECT_EQ(shown_path("/e\x1B[2J"), "/e\\033[2J");
#endif
}

}  // namespace
}  // namespace nuerata
