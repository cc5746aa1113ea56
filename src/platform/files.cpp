/*
 * Picks the .dat files out of a directory and tells whether a name is a single path component.
 */
#include "platform/files.hpp"

#include <algorithm>

namespace nuerata {

namespace {

bool has_data_extension(std::string_view name) {
    // A name needs something before the extension, so ".dat" alone is refused while "A.DAT"
    // passes.
    if (name.size() <= 4) {
        return false;
    }
    const std::string_view extension = name.substr(name.size() - 4);
    const char lower[] = {'.', 'd', 'a', 't'};
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = extension[i];
        const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (folded != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
    // The length 3 keeps the zero byte in the set; without it the literal would end there.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::string> find_data_files(Directory& directory) {
    std::vector<std::string> names;
    for (std::string& name : directory.file_names()) {
        if (has_data_extension(name) && is_plain_file_name(name)) {
            names.push_back(std::move(name));
        }
    }
    // Sorted by byte value, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace nuerata
