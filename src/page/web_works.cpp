// The saved works' call from the page (web/src/works.js): a rata.txt listed as `nuerata works`
// lists it.  The page reads the answer before its next call.
#include <string>
#include <string_view>

#include "tools/works_listing.hpp"

namespace {

std::string listing;

}  // namespace

extern "C" {

// The games and works of the Shift-JIS saved works as UTF-8 text: a line per game (its date,
// time and genre), then its works, each on a line of its own after two blanks.
const char* nuerata_list_works(const char* bytes, int length) {
    listing = nuerata::list_saved_works(
        std::string_view(bytes, length > 0 ? static_cast<std::size_t>(length) : 0));
    return listing.c_str();
}

}  // extern "C"
