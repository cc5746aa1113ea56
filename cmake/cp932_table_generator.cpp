// Writes the C++ source of the table from Unicode to CP932 (Microsoft's Shift-JIS) that the text
// layer converts UTF-8 card files with, as the C library's own converter (glibc's iconv) maps
// each code point of the Basic Multilingual Plane.  Run while building; the table is a
// generated source, so the game itself never needs iconv.
//
// Usage: cp932_table_generator OUTPUT.cpp
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Pair {
    uint32_t code_point;
    uint32_t sjis;
};

// The CP932 bytes of one code point as a code (one byte, or lead * 256 + trail), or nothing.
bool convert(iconv_t converter, uint32_t code_point, uint32_t& sjis) {
    char in[4] = {static_cast<char>(code_point & 0xFF), static_cast<char>(code_point >> 8 & 0xFF),
                  static_cast<char>(code_point >> 16 & 0xFF), 0};
    unsigned char out[8] = {};
    char* in_pointer = in;
    char* out_pointer = reinterpret_cast<char*>(out);
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) ==
        static_cast<std::size_t>(-1)) {
        return false;
    }
    const std::size_t length = sizeof out - out_left;
    if (length == 1) {
        sjis = out[0];
        return true;
    }
    if (length == 2) {
        sjis = static_cast<uint32_t>(out[0] << 8 | out[1]);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cp932_table_generator OUTPUT.cpp\n";
        return 2;
    }
    iconv_t converter = iconv_open("CP932", "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "cp932_table_generator: the C library has no CP932 converter\n";
        return 1;
    }
    std::vector<Pair> pairs;
    for (uint32_t code_point = 0; code_point <= 0xFFFF; ++code_point) {
        uint32_t sjis = 0;
        if ((code_point < 0xD800 || code_point > 0xDFFF) && convert(converter, code_point, sjis)) {
            pairs.push_back({code_point, sjis});
        }
    }
    iconv_close(converter);
    // JIS X 0208 alone has some 7,000 characters: fewer means a converter that is not CP932.
    if (pairs.size() < 7000) {
        std::cerr << "cp932_table_generator: only " << pairs.size()
                  << " code points convert; the CP932 converter is not usable\n";
        return 1;
    }

    const std::string output = argv[1];
    const std::string partial = output + ".partial";
    {
        std::ofstream out(partial);
        out << "// Generated while building by cmake/cp932_table_generator.cpp from the C "
               "library's\n"
               "// CP932 converter.  Do not edit.\n"
               "#include \"text/cp932_table.hpp\"\n\n"
               "namespace nuerata {\n\n"
               "const Cp932Pair CP932_FROM_UNICODE[] = {\n";
        char entry[32];
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            std::snprintf(entry, sizeof entry, "{0x%04X, 0x%04X},", pairs[i].code_point,
                          pairs[i].sjis);
            out << (i % 5 == 0 ? "    " : " ") << entry << (i % 5 == 4 ? "\n" : "");
        }
        out << "\n};\n\n"
               "const std::size_t CP932_FROM_UNICODE_COUNT = "
               "sizeof CP932_FROM_UNICODE / sizeof CP932_FROM_UNICODE[0];\n\n"
               "}  // namespace nuerata\n";
        if (!out) {
            std::cerr << "cp932_table_generator: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::cerr << "cp932_table_generator: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
