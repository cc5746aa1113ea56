// Card files and texts for tests, written in UTF-8 and turned into the real format.
#pragma once

#include <string>
#include <vector>

namespace nuerata::testing_support {

// The Shift-JIS (CP932) bytes of a UTF-8 text; box-drawing characters take the NEC row.
std::string sjis(const std::string& utf8_text);

// A data file as it comes from DOS: the lines in Shift-JIS, each ended by CR LF.
std::string dos_file(const std::vector<std::string>& utf8_lines);

// UTF-8 of Shift-JIS bytes (tests compare texts readably).
std::string utf8_of(const std::string& sjis_bytes);

}  // namespace nuerata::testing_support
