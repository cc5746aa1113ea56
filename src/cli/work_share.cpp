#include "cli/work_share.hpp"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/standard_output.hpp"
#include "program/texts.hpp"
#include "services/cell_text/share_text.hpp"
#include "services/paths/utf8_path.hpp"
#include "services/png/png_file.hpp"
#ifdef _WIN32
#include "services/windows/whole_file.hpp"
#else
#include "services/posix/whole_file.hpp"
#endif
#include "tools/saved_work_picture.hpp"
#include "tools/works_listing.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

namespace {

// A work's number: decimal digits, 1 or more.
std::optional<std::size_t> work_number(std::string_view text) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) {
        return std::nullopt;
    }
    return number;
}

// Writes the PNG file `path`: a new file, or one that replaces a regular file there whole, so that
// a failure leaves that file as it was; the reason when it cannot.  Any other thing the name holds
// is refused and left as it is: through a link the picture would land elsewhere, and renaming over
// a device or a fifo would replace it, where writing into it makes no picture file either.
std::string write_picture_file(const std::string& path, const std::vector<uint8_t>& png,
                               Language language) {
    const std::filesystem::path file = path_from_utf8(path);
    std::error_code error;
    switch (std::filesystem::symlink_status(file, error).type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular:
            break;
        case std::filesystem::file_type::directory:
            return std::strerror(EISDIR);
        case std::filesystem::file_type::none:
            return error.message();
        default:
            return words(language, "tools.not_a_regular_file");
    }
    error =
        replace_file(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return error ? error.message() : "";
}

}  // namespace

int share_saved_work(const WorkShareRequest& request, const std::string& file,
                     std::string_view saved_works, Language language,
                     const WorkShareReport& report) {
    if (!request.image && !request.text) {
        return report.usage_error(words(language, "works.index_without_sharing"));
    }
    if (request.image && request.image->empty()) {
        return report.usage_error(words(language, "works.image_needs_a_name"));
    }
    std::optional<std::size_t> number;
    if (!request.index.empty()) {
        number = work_number(request.index);
        if (!number) {
            return report.usage_error(
                words(language, "works.invalid_work_number", quoted_argument(request.index)));
        }
    }
    const std::vector<SavedWork> works = saved_works_of(saved_works);
    if (works.empty()) {
        report.failure(file, words(language, "works.no_saved_work"));
        return 1;
    }
    if (number && *number > works.size()) {
        const std::string count = std::to_string(works.size());
        report.failure(file,
                       works.size() == 1
                           ? words(language, "works.no_such_work_of_one", request.index, count)
                           : words(language, "works.no_such_work", request.index, count));
        return 1;
    }
    const SavedWork& work = works[number ? *number - 1 : works.size() - 1];
    if (request.image) {
        const std::optional<std::vector<uint8_t>> png = encode_png(saved_work_picture(work));
        const std::string error = png ? write_picture_file(*request.image, *png, language)
                                      : words(language, "works.picture_not_encoded");
        if (!error.empty()) {
            report.failure(*request.image, error);
            return 1;
        }
    }
    if (request.text) {
        print_out(share_text(work.text, work.genre) + "\n");  // flushed by the caller
    }
    return 0;
}

}  // namespace nuerata
