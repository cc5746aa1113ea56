// ASCII case folding: only the letters fold, whatever other bytes a name holds.
#include <gtest/gtest.h>

#include "text/ascii_case.hpp"

namespace nuerata {
namespace {

TEST(AsciiCase, FoldsOnlyTheLetters) {
    EXPECT_EQ(ascii_lowered("Deck.DAT @[`{"), "deck.dat @[`{");
    EXPECT_EQ(ascii_lowered("\x82\x60\xC1"), "\x82\x60\xC1") << "Shift-JIS bytes stay";
    EXPECT_TRUE(ends_with_ascii_folded("OLD.DAT", ".dat"));
    EXPECT_TRUE(ends_with_ascii_folded("x.dAt", ".DaT"));
    EXPECT_FALSE(ends_with_ascii_folded("dat", ".dat"));
    EXPECT_FALSE(ends_with_ascii_folded("x.da\x74\x82", ".dat"));
}

}  // namespace
}  // namespace nuerata
