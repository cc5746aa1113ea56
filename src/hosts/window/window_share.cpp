#include "hosts/window/window_share.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/cell_text/share_text.hpp"
#include "services/paths/utf8_path.hpp"
#include "services/pixels/work_picture.hpp"
#include "services/png/png_file.hpp"
#ifdef _WIN32
#include "services/windows/whole_file.hpp"
#else
#include "services/posix/whole_file.hpp"
#endif

namespace nuerata {

namespace {

std::string date_text(const DateTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

// The name of the picture taken at `now`, the `number`th of that second.
std::filesystem::path share_file_name(const std::filesystem::path& folder, const DateTime& now,
                                      int number) {
    char stem[64];
    std::snprintf(stem, sizeof stem, "nuerata-%04d-%02d-%02d-%02d%02d%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    const std::string suffix = number > 1 ? "-" + std::to_string(number) : "";
    return folder / (std::string(stem) + suffix + ".png");
}

// Saves `png` as a new file in `folder` named for `now`, and gives its name; what went wrong is
// in `error`.
std::filesystem::path save_picture(const std::vector<uint8_t>& png,
                                   const std::filesystem::path& folder, const DateTime& now,
                                   std::string& error) {
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    for (int number = 1;; ++number) {
        const std::filesystem::path file = share_file_name(folder, now, number);
        const std::error_code made = create_file(file, bytes);
        if (made != std::errc::file_exists) {
            error = made ? made.message() : "";
            return file;
        }
    }
}

}  // namespace

// " - ", not a dash: SDL's X11 driver leaves _NET_WM_NAME, the title a desktop shows, as it
// was when the title holds a character the C library's multibyte conversion refuses, as it does
// U+2014 in some locales.
constexpr const char* TITLE_SEPARATOR = " - ";

std::string share_from_window(Window& window, const std::optional<CurrentWork>& work,
                              const std::filesystem::path& folder, const DateTime& now) {
    const std::string date = date_text(now);
    const Picture picture =
        work ? draw_work_picture({work->text, work->genre, date}, SHARE_PICTURE_SCALE)
             : draw_screen_picture(window.display(), SHARE_PICTURE_SCALE);
    const std::optional<std::vector<uint8_t>> png = encode_png(picture);
    std::string error = png ? "" : PNG_NOT_ENCODED;
    const std::filesystem::path file =
        png ? save_picture(*png, folder, now, error) : share_file_name(folder, now, 1);
    const std::string name = utf8_from_path(file);
    if (!error.empty()) {
        return std::string(WINDOW_TITLE) + std::string(TITLE_SEPARATOR) +
               "保存できません: " + name + ": " + error;
    }
    std::string message =
        std::string(WINDOW_TITLE) + std::string(TITLE_SEPARATOR) + "保存しました: " + name;
    if (work) {
        message += window.copy_to_clipboard(share_text(work->text, work->genre))
                       ? "（作品の文はクリップボードへ）"
                       : "（クリップボードには入れられません）";
    }
    return message;
}

}  // namespace nuerata
