// Paths and names as the program prints them to a terminal.  A path may hold any byte but NUL and
// '/', so one typed, found or read from the environment can hold escape sequences that retitle
// the terminal or clear its screen, or bytes that are no text at all.
#pragma once

#include <string>
#include <string_view>

namespace nuerata {

// `path` with every byte of a control character (C0, DEL, C1), of a character that turns the
// direction of the text (Unicode's Bidi_Control) or breaks its line (U+2028, U+2029), or of no
// UTF-8 character written as a backslash and three octal digits, as `ls -b` shows it ("\033"),
// and a backslash as two: nothing of it can act on a terminal, and every byte can be told.  On
// Windows a backslash separates folders and no name holds one: it is shown as it is there.
std::string shown_path(std::string_view path);

}  // namespace nuerata
