// Shift-JIS texts written readably in the (UTF-8) source.
//
//     write_plain("ジャンル"_sjis);
//
// The literal is converted to Shift-JIS while compiling.  The two-byte codes are those of the
// PC-98: kana, full-width letters and digits by their formulas, the box-drawing characters of
// the NEC row 0x86, and the few symbols and kanji the game's own texts use from a table.  A
// character the converter does not know stops the build, so no text can silently come out wrong.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/utf8.hpp"

namespace nuerata {

namespace sjis_literal_detail {

struct CodeMapping {
    char32_t code_point;
    uint16_t sjis;
};

// Symbols and kanji outside the formula ranges, sorted by code point.
inline constexpr CodeMapping kTable[] = {
    {0x2026, 0x8163},  // …
    {0x203B, 0x81A6},  // ※
    {0x2190, 0x81A9},  // ←
    {0x2191, 0x81AA},  // ↑
    {0x2192, 0x81A8},  // →
    {0x2193, 0x81AB},  // ↓
    {0x25A0, 0x81A1},  // ■
    {0x25A1, 0x81A0},  // □
    {0x25B2, 0x81A3},  // ▲
    {0x25B3, 0x81A2},  // △
    {0x25BC, 0x81A5},  // ▼
    {0x25BD, 0x81A4},  // ▽
    {0x25C6, 0x819F},  // ◆
    {0x25C7, 0x819E},  // ◇
    {0x25CB, 0x819B},  // ○
    {0x25CE, 0x819D},  // ◎
    {0x25CF, 0x819C},  // ●
    {0x2605, 0x819A},  // ★
    {0x2606, 0x8199},  // ☆
    {0x266A, 0x81F4},  // ♪
    {0x3000, 0x8140},  // 　
    {0x3001, 0x8141},  // 、
    {0x3002, 0x8142},  // 。
    {0x3005, 0x8158},  // 々
    {0x300C, 0x8175},  // 「
    {0x300D, 0x8176},  // 」
    {0x300E, 0x8177},  // 『
    {0x300F, 0x8178},  // 』
    {0x3010, 0x8179},  // 【
    {0x3011, 0x817A},  // 】
    {0x30FB, 0x8145},  // ・
    {0x30FC, 0x815B},  // ー
    {0x4E2D, 0x9286},  // 中
    {0x4F5C, 0x8DEC},  // 作
    {0x4FDD, 0x95DB},  // 保
    {0x500B, 0x8CC2},  // 個
    {0x524D, 0x914F},  // 前
    {0x52A0, 0x89C1},  // 加
    {0x53F7, 0x8D86},  // 号
    {0x5408, 0x8D87},  // 合
    {0x540D, 0x96BC},  // 名
    {0x54C1, 0x9569},  // 品
    {0x5B58, 0x91B6},  // 存
    {0x5B9A, 0x92E8},  // 定
    {0x5F8C, 0x8CE3},  // 後
    {0x623B, 0x96DF},  // 戻
    {0x629E, 0x91F0},  // 択
    {0x6B21, 0x8E9F},  // 次
    {0x6C7A, 0x8C88},  // 決
    {0x6DF7, 0x8DAC},  // 混
    {0x7121, 0x96B3},  // 無
    {0x767D, 0x9492},  // 白
    {0x793A, 0x8EA6},  // 示
    {0x7A7A, 0x8BF3},  // 空
    {0x8868, 0x955C},  // 表
    {0x8A18, 0x8B4C},  // 記
    {0x8FFD, 0x92C7},  // 追
    {0x9078, 0x9149},  // 選
    {0x914D, 0x947A},  // 配
    {0x9332, 0x985E},  // 録
    {0x9664, 0x8F9C},  // 除
    {0xFF01, 0x8149},  // ！
    {0xFF03, 0x8194},  // ＃
    {0xFF04, 0x8190},  // ＄
    {0xFF05, 0x8193},  // ％
    {0xFF06, 0x8195},  // ＆
    {0xFF08, 0x8169},  // （
    {0xFF09, 0x816A},  // ）
    {0xFF0A, 0x8196},  // ＊
    {0xFF0B, 0x817B},  // ＋
    {0xFF0C, 0x8143},  // ，
    {0xFF0D, 0x817C},  // －
    {0xFF0E, 0x8144},  // ．
    {0xFF0F, 0x815E},  // ／
    {0xFF1A, 0x8146},  // ：
    {0xFF1B, 0x8147},  // ；
    {0xFF1C, 0x8183},  // ＜
    {0xFF1D, 0x8181},  // ＝
    {0xFF1E, 0x8184},  // ＞
    {0xFF1F, 0x8148},  // ？
    {0xFF20, 0x8197},  // ＠
    {0xFF3C, 0x815F},  // ＼
    {0xFF5C, 0x8162},  // ｜
    {0xFF5E, 0x8160},  // ～
};

// Shift-JIS code of a code point: below 0x100 for a one-byte character, 0 when unknown.
constexpr uint16_t to_sjis(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<uint16_t>(cp);
    }
    if (cp >= 0xFF61 && cp <= 0xFF9F) {  // half-width katakana
        return static_cast<uint16_t>(0xA1 + (cp - 0xFF61));
    }
    if (cp >= 0x3041 && cp <= 0x3093) {  // hiragana
        return static_cast<uint16_t>(0x829F + (cp - 0x3041));
    }
    if (cp >= 0x30A1 && cp <= 0x30F6) {  // katakana; the row skips 0x837F
        const uint16_t code = static_cast<uint16_t>(0x8340 + (cp - 0x30A1));
        return code >= 0x837F ? static_cast<uint16_t>(code + 1) : code;
    }
    if (cp >= 0xFF10 && cp <= 0xFF19) {  // full-width digits
        return static_cast<uint16_t>(0x824F + (cp - 0xFF10));
    }
    if (cp >= 0xFF21 && cp <= 0xFF3A) {  // full-width capitals
        return static_cast<uint16_t>(0x8260 + (cp - 0xFF21));
    }
    if (cp >= 0xFF41 && cp <= 0xFF5A) {  // full-width small letters
        return static_cast<uint16_t>(0x8281 + (cp - 0xFF41));
    }
    if (cp >= 0x2500 && cp <= 0x254B) {  // NEC box drawing, full width
        return static_cast<uint16_t>(0x86A2 + (cp - 0x2500));
    }
    for (const CodeMapping& mapping : kTable) {
        if (mapping.code_point == cp) {
            return mapping.sjis;
        }
    }
    return 0;
}

// Decodes the character at `text[i]` of a text `size` bytes long, advancing `i`.  Text that is
// not well-formed UTF-8 stops the build.
constexpr char32_t next_char(const char* text, std::size_t size, std::size_t& i) {
    const Utf8Char c = decode_utf8(std::string_view(text + i, size - i));
    if (c.length == 0) {
        throw "text that is not UTF-8 in a _sjis literal";
    }
    i += c.length;
    return c.code_point;
}

template <std::size_t N>
struct Utf8Text {
    char bytes[N]{};
    constexpr Utf8Text(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = text[i];
        }
    }
};

// Bytes of the Shift-JIS form, the terminator included.
template <std::size_t N>
constexpr std::size_t sjis_size(const Utf8Text<N>& text) {
    std::size_t size = 1;
    for (std::size_t i = 0; i + 1 < N;) {
        const uint16_t code = to_sjis(next_char(text.bytes, N - 1, i));
        if (code == 0) {
            throw "character without a Shift-JIS code in a _sjis literal";
        }
        size += code > 0xFF ? 2 : 1;
    }
    return size;
}

template <Utf8Text text>
struct SjisText {
    static constexpr std::array<char, sjis_size(text)> bytes = [] {
        std::array<char, sjis_size(text)> out{};
        std::size_t o = 0;
        for (std::size_t i = 0; i + 1 < sizeof(text.bytes);) {
            const uint16_t code = to_sjis(next_char(text.bytes, sizeof(text.bytes) - 1, i));
            if (code > 0xFF) {
                out[o++] = static_cast<char>(code >> 8);
            }
            out[o++] = static_cast<char>(code & 0xFF);
        }
        return out;
    }();
};

}  // namespace sjis_literal_detail

// "テキスト"_sjis: the NUL-terminated Shift-JIS bytes of the text.
template <sjis_literal_detail::Utf8Text text>
constexpr const char* operator""_sjis() {
    return sjis_literal_detail::SjisText<text>::bytes.data();
}

}  // namespace nuerata
