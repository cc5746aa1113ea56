/*
 * Formats a saved work's date, empty when it has none, and hands it with the work's text and genre
 * to the drawing of the picture.
 */
#include "tools/saved_work_picture.hpp"

#include <cstdio>

namespace nuerata {

std::string picture_date(const std::optional<Date>& date) {
    if (!date) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
    return text;
}

Picture saved_work_picture(const SavedWork& work) {
    const std::string date = picture_date(work.date);
    return draw_work_picture({work.text, work.genre, date}, SHARE_PICTURE_SCALE);
}

}  // namespace nuerata
