// The page's Share (web/src/share.js): the picture and the text of the work on the screen, or of
// the last saved work when the screen has none, drawn as the window's F12 and `nuerata works
// --image` draw them.  The page reads the answer before its next call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/work_composition.hpp"
#include "services/cell_text/share_text.hpp"
#include "tools/saved_work_picture.hpp"
#include "tools/works_listing.hpp"

namespace {

nuerata::Picture picture;
std::string text;

std::optional<nuerata::SavedWork> work_to_share(std::string_view saved_works,
                                                const nuerata::Date& today) {
    if (std::optional<nuerata::WorkOnScreen> shown = nuerata::work_on_screen()) {
        return nuerata::SavedWork{std::move(shown->text), std::move(shown->genre), today};
    }
    std::vector<nuerata::SavedWork> works = nuerata::saved_works_of(saved_works);
    if (works.empty()) {
        return std::nullopt;
    }
    return std::move(works.back());
}

}  // namespace

extern "C" {

// Makes the share of the work on the screen, dated `year`-`month`-`day` (the page's today), else
// of the last work of the `length` bytes of rata.txt at `saved_works`, dated as its game.  1 when
// there was a work to share; 0, with nothing made, when there was none.
int nuerata_share_work(const char* saved_works, int length, int year, int month, int day) {
    const std::optional<nuerata::SavedWork> work = work_to_share(
        {saved_works, length > 0 ? static_cast<std::size_t>(length) : 0}, {year, month, day});
    if (!work) {
        picture = {};
        text.clear();
        return 0;
    }
    picture = nuerata::saved_work_picture(*work);
    text = nuerata::share_text(work->text, work->genre);
    return 1;
}

// The share's picture: width x height pixels of RGBA, row by row from the top left.
const uint8_t* nuerata_share_picture() {
    return picture.rgba.data();
}
int nuerata_share_picture_width() {
    return picture.width;
}
int nuerata_share_picture_height() {
    return picture.height;
}

// The share's text in UTF-8, e.g. 「えおかきが？」（テスト札）.
const char* nuerata_share_text() {
    return text.c_str();
}

}  // extern "C"
