#include "cli/standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/shown_path.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

int finish_standard_output(Language language, std::string_view command, int status) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) {
        return status;
    }
    // A write that failed before left no reason that can be trusted: the flush's is the one
    // known.
    const int reason = flushed ? 0 : errno;
    const std::string told = reason == 0 ? words(language, "output.write_error_no_reason", command)
                                         : words(language, "output.write_error", command,
                                                 shown_path(std::strerror(reason)));
    std::fputs(told.c_str(), stderr);
    return 1;
}

}  // namespace nuerata
