// A shared work from any rata.txt: the work chosen, its picture is the size the work box takes
// and opaque, and its share text is UTF-8 with nothing in it that acts on a terminal, in its
// brackets.
// The input: a byte choosing the work (0 for the last, as `nuerata works --image` takes it),
// then the file.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "services/cell_text/share_text.hpp"
#include "text/utf8.hpp"
#include "tools/saved_work_picture.hpp"
#include "tools/works_listing.hpp"

namespace nuerata::fuzzing {
namespace {

constexpr int ROW_PIXELS = 16 * SHARE_PICTURE_SCALE;

void check_picture(const SavedWork& work) {
    const Picture picture = saved_work_picture(work);
    require(picture.width == 640 * SHARE_PICTURE_SCALE, "the picture is not 80 columns wide");
    // The header's three rows, the work box's edges and its two lines, or three.
    require(picture.height == 7 * ROW_PIXELS || picture.height == 8 * ROW_PIXELS,
            "the picture is not the work box's height");
    require(picture.rgba.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4,
            "the pixels are not the picture's size");
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) {
        require(picture.rgba[alpha] == 0xFF, "a pixel that is not opaque");
    }
}

void check_share_text(const SavedWork& work) {
    const std::string text = share_text(work.text, work.genre);
    require(text.rfind("「", 0) == 0, "the share text does not open with its bracket");
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = decode_utf8(std::string_view(text).substr(at));
        require(c.length > 0, "the share text is not UTF-8", printable(text));
        require(c.code_point >= 0x20 && !(c.code_point >= 0x7F && c.code_point < 0xA0),
                "a control character in the share text", printable(text));
        at += c.length;
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    if (size == 0) {
        return 0;
    }
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<SavedWork> works = saved_works_of(file);
    if (works.empty()) {
        return 0;
    }
    const SavedWork& work = data[0] == 0 ? works.back() : works[(data[0] - 1) % works.size()];
    fuzzing::check_picture(work);
    fuzzing::check_share_text(work);
    return 0;
}
