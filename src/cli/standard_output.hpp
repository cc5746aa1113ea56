// The end of what the program prints on its standard output: a full disk, a closed pipe's
// reader gone or a file-size limit makes the output short, and the program says so, as
// coreutils do, instead of leaving the player with a short output and a bare exit status.
#pragma once

#include <string_view>

#include "words/catalogue_texts.hpp"

namespace nuerata {

// Writes `text` on the standard output.  What makes a write fail is kept for
// finish_standard_output to tell: once a write has failed, a later flush may have nothing left to
// fail on.
void print_out(std::string_view text);

// Flushes the standard output.  When that or an earlier write to it failed, says on the
// standard error "COMMAND: write error: No space left on device" (`command` is "nuerata" or
// "nuerata works") and gives 1; else `status`, the exit status the program had come to.
int finish_standard_output(Language language, std::string_view command, int status);

}  // namespace nuerata
