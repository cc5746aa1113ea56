// The CP932 tables, against the C library's converter called code by code while the test runs,
// and against each other.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/cp932_table.hpp"
#include "text/sjis.hpp"
#include "text/sjis_to_utf8.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {
namespace {

// The C library's converter between two encodings, called on one character at a time.
class LibraryConverter {
  public:
    LibraryConverter(const char* to, const char* from) : converter_(iconv_open(to, from)) {}
    ~LibraryConverter() {
        if (usable()) {
            iconv_close(converter_);
        }
    }
    LibraryConverter(const LibraryConverter&) = delete;
    LibraryConverter& operator=(const LibraryConverter&) = delete;

    bool usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    // The bytes `in` converts to, or nullopt when the converter refuses them.
    std::optional<std::string> operator()(std::string in) {
        char out[8] = {};
        char* in_pointer = in.data();
        char* out_pointer = out;
        size_t in_left = in.size();
        size_t out_left = sizeof out;
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter_, &in_pointer, &in_left, &out_pointer, &out_left) ==
                static_cast<size_t>(-1) ||
            in_left != 0) {
            return std::nullopt;
        }
        return std::string(out, sizeof out - out_left);
    }

  private:
    iconv_t converter_;
};

std::string utf32(char32_t code_point) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(code_point >> shift & 0xFF);
    }
    return bytes;
}

// The code point the C library's converter gives one two-byte code, 0 when it refuses it.
char32_t library_code_point(LibraryConverter& convert, uint8_t lead, uint8_t trail) {
    const std::optional<std::string> out =
        convert(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    if (!out || out->size() != 4) {
        return 0;
    }
    char32_t code_point = 0;
    for (int i = 3; i >= 0; --i) {
        code_point = code_point << 8 | static_cast<uint8_t>((*out)[i]);
    }
    return code_point;
}

// The code the C library's converter gives a code point, nullopt when it has none.
std::optional<uint16_t> library_code(LibraryConverter& convert, char32_t code_point) {
    const std::optional<std::string> out = convert(utf32(code_point));
    if (!out || out->empty() || out->size() > 2) {
        return std::nullopt;
    }
    uint16_t code = 0;
    for (const char byte : *out) {
        code = static_cast<uint16_t>(code << 8 | static_cast<uint8_t>(byte));
    }
    return code;
}

TEST(Cp932ToUnicode, EveryTwoByteCodeAsTheCLibraryConvertsIt) {
    LibraryConverter convert("UTF-32LE", "CP932");
    ASSERT_TRUE(convert.usable());
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const auto l = static_cast<uint8_t>(lead);
            const auto t = static_cast<uint8_t>(trail);
            const char32_t expected =
                is_lead_byte(l) && is_trail_byte(t) ? library_code_point(convert, l, t) : 0;
            ASSERT_EQ(cp932_to_unicode(l, t), expected) << std::hex << lead << " " << trail;
            characters += expected != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(characters, 7000);  // JIS X 0208 at least
}

// The table from Unicode is built from the one to Unicode by a rule and a few one-way pairs:
// every code point of the plane still takes the code the C library's converter gives it.
TEST(Cp932FromUnicode, EveryCodePointAsTheCLibraryConvertsIt) {
    LibraryConverter convert("CP932", "UTF-32LE");
    ASSERT_TRUE(convert.usable());
    int characters = 0;
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            ASSERT_EQ(cp932_from_unicode(cp), std::nullopt)
                << std::hex << static_cast<uint32_t>(cp);
            continue;
        }
        const std::optional<uint16_t> expected = library_code(convert, cp);
        ASSERT_EQ(cp932_from_unicode(cp), expected) << std::hex << static_cast<uint32_t>(cp);
        characters += expected ? 1 : 0;
    }
    EXPECT_GT(characters, 7000);
    EXPECT_EQ(cp932_from_unicode(0x10000), std::nullopt);
    EXPECT_EQ(cp932_from_unicode(0x1F600), std::nullopt);
}

TEST(Cp932FromUnicode, ACharacterWithTwoCodesTakesTheOneTheConverterGives) {
    struct Case {
        char32_t code_point;
        uint16_t code;
    };
    const Case cases[] = {
        {U'\u2252', 0x81E0},  // ≒: JIS X 0208's, not the NEC special characters' 0x8790
        {U'\u2160', 0x8754},  // Ⅰ: the NEC special characters', not IBM's 0xFA4A
        {U'\u7E8A', 0xFA5C},  // 纊: IBM's extension, not the NEC-selected 0xED40
        {U'\u2170', 0xFA40},  // ⅰ: IBM's, not the NEC-selected 0xEEEF
        {U'\uFFE2', 0x81CA},  // ￢: JIS X 0208's, before 0xEEF9 and 0xFA54
        {U'\u00A5', 0x5C},    // ¥ takes the byte the PC-98 shows as the yen sign
        {U'\u2212', 0x817C},  // − takes the code of the minus sign U+FF0D
        {U'\uFF71', 0xB1},    // ｱ, half-width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932_from_unicode(c.code_point), c.code)
            << std::hex << static_cast<uint32_t>(c.code_point);
    }
}

TEST(Cp932ToUnicode, CodesTheTableFromUnicodeCannotGive) {
    struct Case {
        uint16_t code;
        char32_t code_point;
    };
    const Case cases[] = {
        {0x82A0, U'\u3042'},  // あ
        {0x81E0, U'\u2252'},  // ≒, JIS X 0208
        {0x8790, U'\u2252'},  // ≒ again, in the NEC special characters
        {0xED40, U'\u7E8A'},  // 纊, an NEC-selected IBM extension
        {0xFA5C, U'\u7E8A'},  // the same, as IBM's extension
        {0x8540, 0},          // a row CP932 leaves empty
        {0x86A2, 0},          // the NEC box row: CP932 has none
        {0x817F, 0},          // 0x7F is no trail byte
        {0xA040, 0},          // 0xA0 is no lead byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932_to_unicode(static_cast<uint8_t>(c.code >> 8),
                                   static_cast<uint8_t>(c.code & 0xFF)),
                  c.code_point)
            << std::hex << c.code;
    }
    // The screen shows the NEC box row by rule.
    EXPECT_EQ(sjis_pair_to_unicode(0x86, 0xA2), U'\u2500');
    EXPECT_EQ(sjis_pair_to_unicode(0x86, 0xED), U'\u254B');
    EXPECT_EQ(sjis_pair_to_unicode(0x86, 0xEE), 0u);
}

TEST(Cp932Tables, EveryCharacterShownHasACodeThatShowsIt) {
    // What the screen shows, read back as a card file's UTF-8 would be, shows the same.  The two
    // tables are no inverses (a character may have two codes, and a code point may take the
    // code of a like character, as U+00A2 takes that of U+FFE0), but they agree on this.
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char32_t shown =
                sjis_pair_to_unicode(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            if (shown == 0) {
                continue;
            }
            ++characters;
            const std::optional<uint16_t> code = sjis_code_of(shown);
            ASSERT_TRUE(code.has_value()) << std::hex << lead << " " << trail;
            EXPECT_EQ(sjis_pair_to_unicode(static_cast<uint8_t>(*code >> 8),
                                           static_cast<uint8_t>(*code & 0xFF)),
                      shown)
                << std::hex << lead << " " << trail << " came back as " << *code;
        }
    }
    EXPECT_GT(characters, 7000);
}

}  // namespace
}  // namespace nuerata
