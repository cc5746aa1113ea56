// `nuerata works --image OUT.png` and `--text`: one saved work of a rata.txt as the picture and
// the text a player shares.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "words/catalogue.hpp"

namespace nuerata {

struct WorkShareRequest {
    // The PNG file to write: a new one, or a regular file replaced whole; any other thing of that
    // name (a link, a device, a fifo) is refused and left alone.
    std::optional<std::string> image;
    bool text = false;  // print the share text
    std::string index;  // the work's number as given, 1 the file's first; empty for the last
};

// How the request went wrong: a usage error (exit status 2), its problem worded as
// usage_error_text words one, or a failure (1) with its message.
struct WorkShareReport {
    std::function<int(const std::string& problem)> usage_error;  // gives the status
    std::function<void(const std::string& file, const std::string&)> failure;
};

// Carries out the request on the bytes of the rata.txt `file`, telling in `language` what went
// wrong, and gives the exit status.
int share_saved_work(const WorkShareRequest& request, const std::string& file,
                     std::string_view saved_works, Language language,
                     const WorkShareReport& report);

}  // namespace nuerata
