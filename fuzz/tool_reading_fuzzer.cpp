// The tools' bounded reading: the prefix of a file is its first bytes, never more than the bound,
// and says whether the file goes on; the works listing, fed the file in pieces of any size, is
// the listing of the whole file, and nothing in it acts on a terminal.
// The input: a byte choosing the bound and the pieces' size, then the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "pc98/files.hpp"
#include "pc98/text_file.hpp"
#include "tools/works_listing.hpp"

namespace nuerata::fuzzing {
namespace {

void check_prefix(std::string_view file, std::size_t limit) {
    const std::unique_ptr<ByteFile> bytes = read_only_bytes_file(std::string(file));
    const std::optional<FilePrefix> prefix = read_prefix(*bytes, limit);
    require(prefix.has_value(), "a file in memory reads");
    require(prefix->bytes == file.substr(0, limit), "the prefix is the file's first bytes");
    require(prefix->cut == (file.size() > limit), "the prefix says whether the file goes on");
}

void check_listing_in_pieces(std::string_view file, std::size_t piece) {
    const std::string whole = list_saved_works(file);
    std::string listed;
    WorksLister lister({}, [&listed](std::string_view text) { listed += text; });
    for (std::size_t at = 0; at < file.size(); at += piece) {
        lister.add(file.substr(at, piece));
    }
    lister.finish();
    require(listed == whole, "a file read in pieces lists as the whole file", listed);
    for (const char c : whole) {
        const auto byte = static_cast<unsigned char>(c);
        require((byte >= 0x20 && byte != 0x7F) || byte == '\n', "the listing holds no control",
                whole);
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    nuerata::fuzzing::check_prefix(file, data[0]);
    nuerata::fuzzing::check_listing_in_pieces(file, 1 + data[0] % 16);
    return 0;
}
