#include "hosts/window/window_share.hpp"

#include <cstdio>
#include <system_error>

#include "services/cell_text/share_text.hpp"
#include "services/paths/utf8_path.hpp"
#include "services/pixels/work_picture.hpp"
#include "services/png/png_file.hpp"

namespace nuerata {

namespace {

std::string date_text(const DateTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

}  // namespace

std::filesystem::path share_file_name(const std::filesystem::path& folder, const DateTime& now) {
    char stem[64];
    std::snprintf(stem, sizeof stem, "nuerata-%04d-%02d-%02d-%02d%02d%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    std::filesystem::path file = folder / (std::string(stem) + ".png");
    std::error_code error;
    for (int n = 2; std::filesystem::exists(file, error); ++n) {
        file = folder / (std::string(stem) + "-" + std::to_string(n) + ".png");
    }
    return file;
}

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
    const std::filesystem::path file = share_file_name(folder, now);
    const std::string name = utf8_from_path(file);
    std::string error;
    if (!write_png(picture, name, error)) {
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
