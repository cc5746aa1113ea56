/*
 * Writes to the standard output and turns a failure into a message and exit status 1 at the end.
 * The two functions share the first error number kept, so finish_standard_output belongs after the
 * last print_out.
 */
#include "cli/standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/shown_path.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

namespace {

int first_write_error = 0;  // the errno of the first write to the standard output that failed

}  // namespace

void print_out(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && first_write_error == 0) {
        first_write_error = errno;
    }
}

int finish_standard_output(Language language, std::string_view command, int status) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) {
        return status;
    }
    // An earlier write's error wins over the flush's. If the flush succeeds but the stream's error
    // flag is set with no number kept, the message gives no reason.
    const int reason = first_write_error != 0 ? first_write_error : flushed ? 0 : errno;
    const std::string told = reason == 0 ? words(language, "output.write_error_no_reason", command)
                                         : words(language, "output.write_error", command,
                                                 shown_path(std::strerror(reason)));
    std::fputs(told.c_str(), stderr);
    return 1;
}

}  // namespace nuerata
