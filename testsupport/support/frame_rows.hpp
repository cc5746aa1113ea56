// The rows of the game screen's fixed frames as the screen holds them: Shift-JIS bytes, 80
// columns each.
#pragma once

#include <string>

#include "text/sjis_literal.hpp"

namespace nuerata {

// Full-width and frame characters take two bytes and two columns, ASCII one: 2 + 8 + 22 + 14 + 2 +
// 30 + 2 = 80 here.
inline const std::string TITLE_ROW = "┌ヌエラタ ver 1.00  by Pelorin ───────┬───────────────┐"_sjis;
inline const std::string LABEL_ROW =
    "│　ジャンル：　　　　　　│ROUND:            │CARDS ALL:    　  REST:       │"_sjis;
// The joints stand at columns 27 and 47, under the bars of LABEL_ROW.
inline const std::string HEADER_BOTTOM_ROW = "└────────────┴─────────┴───────────────┘"_sjis;
inline const std::string WORK_TOP_ROW = "┌──────────────────────────────────────┐"_sjis;
inline const std::string WORK_LABEL_ROW =
    "│作品：　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　│"_sjis;
// Both banners start at column 27; the longer message takes its columns from the spaces behind it.
inline const std::string WORK_BANNER_ROW =
    "│作品：　　　　　　　　　＜＜＜ 記録中です ＞＞＞　　　　　　　　　　　　　　│"_sjis;
inline const std::string WORK_SAVE_FAILED_ROW =
    "│作品：　　　　　　　　　＜＜＜ 保存できませんでした ＞＞＞　　　　　　　　　│"_sjis;
inline const std::string WORK_EMPTY_ROW =
    "│　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　│"_sjis;
inline const std::string WORK_BOTTOM_ROW = "└──────────────────────────────────────┘"_sjis;

}  // namespace nuerata
