// The share text: the work and its genre in UTF-8, each character as the screen shows it.
#include <gtest/gtest.h>

#include <string>

#include "services/cell_text/share_text.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::sjis;

TEST(ShareText, IsTheWorkInBracketsWithItsGenre) {
    struct Case {
        std::string work, genre, expected;
    };
    const Case cases[] = {
        {sjis("えおかきが？　"), sjis("テスト札"), "「えおかきが？」（テスト札）"},
        {sjis("　えお 　か　 "), "", "「　えお 　か」"},
        {sjis("えお"), "", "「えお」"},
        {"", sjis("テスト札"), "「」（テスト札）"},
        {sjis("┌─┐"), sjis("箱"), "「┌─┐」（箱）"},
        {"\xB6\xDE\xDD", "ABC\\", "「ｶﾞﾝ」（ABC\\）"},
        // Control bytes as blanks, a lead byte without its second byte as a placeholder.
        {"a\r\nb\x82\n", sjis("混合\n"), "「a  b?」（混合 ）"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(share_text(c.work, c.genre), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace nuerata
