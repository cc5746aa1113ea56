// Writes the source of the Shift-JIS to Unicode table (src/hosts/display/sjis_pair_table.hpp)
// to the file named by its argument.  It runs when the program is built, so that no program
// converts 11,000 codes one by one at start-up.
#include <iconv.h>

#include <cstdio>
#include <vector>

#include "hosts/display/sjis_pair_table.hpp"
#include "text/sjis.hpp"

namespace {

using nuerata::SJIS_LEAD_COUNT;
using nuerata::SJIS_TRAIL_COUNT;

// The code point of one pair through `converter`, 0 when it has none.
unsigned long convert(iconv_t converter, int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* in_pointer = in;
    char* out_pointer = reinterpret_cast<char*>(out);
    size_t in_left = 2;
    size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) ==
            static_cast<size_t>(-1) ||
        sizeof out - out_left != 4) {
        return 0;
    }
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned long>(out[3]) << 24;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    iconv_t converter = iconv_open("UTF-32LE", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open CP932");
        return 1;
    }
    std::vector<unsigned long> codes(SJIS_LEAD_COUNT * SJIS_TRAIL_COUNT, 0);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!nuerata::is_lead_byte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (nuerata::is_trail_byte(static_cast<unsigned char>(trail))) {
                codes[nuerata::sjis_lead_index(static_cast<uint8_t>(lead)) * SJIS_TRAIL_COUNT +
                      (trail - 0x40)] = convert(converter, lead, trail);
            }
        }
    }
    iconv_close(converter);
    // The NEC box-drawing row, which CP932 does not know.
    for (int n = 0; n <= 0x4B; ++n) {
        codes[nuerata::sjis_lead_index(0x86) * SJIS_TRAIL_COUNT + (0xA2 + n - 0x40)] = 0x2500 + n;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(
        "// Made by cmake/sjis_pair_table_generator.cpp when the program is built.\n"
        "#include \"hosts/display/sjis_pair_table.hpp\"\n\n"
        "namespace nuerata {\n\n"
        "const uint16_t SJIS_PAIR_TABLE[SJIS_LEAD_COUNT * SJIS_TRAIL_COUNT] = {\n",
        out);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] > 0xFFFF) {
            std::fprintf(stderr, "a code point beyond U+FFFF: %lX\n", codes[i]);
            return 1;
        }
        std::fprintf(out, "%s0x%04lX,%s", i % 12 == 0 ? "    " : "", codes[i],
                     i % 12 == 11 || i + 1 == codes.size() ? "\n" : " ");
    }
    std::fputs("};\n\n}  // namespace nuerata\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
