#include "tools/works_listing.hpp"

#include <cstdio>

#include "text/sjis_literal.hpp"
#include "text/sjis_to_utf8.hpp"

namespace nuerata {

namespace {

struct DateTimeRead {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads the decimal digits at `text[at]`, at least `min` and at most `max` of them.
std::optional<int> number_at(std::string_view text, std::size_t& at, std::size_t min,
                             std::size_t max) {
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && digits < max && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits >= min ? std::optional<int>(value) : std::nullopt;
}

bool skip(std::string_view text, std::size_t& at, char expected) {
    if (at < text.size() && text[at] == expected) {
        ++at;
        return true;
    }
    return false;
}

std::optional<Date> date_at(std::string_view text, std::size_t& at) {
    const std::optional<int> year = number_at(text, at, 1, 5);
    if (!year || !skip(text, at, '-')) {
        return std::nullopt;
    }
    const std::optional<int> month = number_at(text, at, 1, 2);
    if (!month || !skip(text, at, '-')) {
        return std::nullopt;
    }
    const std::optional<int> day = number_at(text, at, 1, 2);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    return Date{*year, *month, *day};
}

// The header's date line, "%d-%d-%d %2d:%02d:%02d".
std::optional<DateTimeRead> date_line(std::string_view line) {
    std::size_t at = 0;
    const std::optional<Date> date = date_at(line, at);
    if (!date || !skip(line, at, ' ')) {
        return std::nullopt;
    }
    skip(line, at, ' ');  // an hour below 10 is padded with a blank
    const std::optional<int> hour = number_at(line, at, 1, 2);
    if (!hour || !skip(line, at, ':')) {
        return std::nullopt;
    }
    const std::optional<int> minute = number_at(line, at, 2, 2);
    if (!minute || !skip(line, at, ':')) {
        return std::nullopt;
    }
    const std::optional<int> second = number_at(line, at, 2, 2);
    if (!second || at != line.size()) {
        return std::nullopt;
    }
    return DateTimeRead{*date, *hour, *minute, *second};
}

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

const std::string_view GENRE_LABEL = "  ジャンル："_sjis;
const std::string_view FULL_WIDTH_SPACE = "　"_sjis;
const std::string_view MIXED = "混合　"_sjis;

}  // namespace

std::optional<Date> parse_date(std::string_view text) {
    std::size_t at = 0;
    const std::optional<Date> date = date_at(text, at);
    if (!date || at != text.size() || date->day > days_in_month(date->year, date->month)) {
        return std::nullopt;
    }
    return date;
}

WorksLister::WorksLister(std::optional<Date> since, Sink sink, WorkSink work_sink)
    : since_(since), sink_(std::move(sink)), work_sink_(std::move(work_sink)), shown_(!since) {}

// Ctrl-Z marks are skipped; a CR right before an LF is part of the line end.
void WorksLister::add(std::string_view bytes) {
    for (const char byte : bytes) {
        if (carriage_return_) {
            carriage_return_ = false;
            if (byte != '\n' && line_.size() < WORKS_LINE_LIMIT) {
                line_ += '\r';
            }
        }
        if (byte == '\x1A') {
            continue;
        }
        if (byte == '\r') {
            carriage_return_ = true;
        } else if (byte == '\n') {
            line_read(true);
        } else if (line_.size() < WORKS_LINE_LIMIT) {
            line_ += byte;
        }
    }
}

void WorksLister::finish() {
    if (carriage_return_) {
        carriage_return_ = false;
        line_ += '\r';
    }
    if (!line_.empty()) {
        line_read(false);
    }
    if (date_line_) {
        const std::string held = std::move(*date_line_);
        date_line_.reset();
        take_work(held);
    }
    // The last work, when it is empty, was no work: the line open at the end of the file.
    if (last_work_ && !(last_work_->empty() && !last_line_ended_)) {
        write_work(*last_work_);
    }
    last_work_.reset();
}

// Each header is a newline that closes the line open before it, the date line and the genre
// line: "  ジャンル：" and the genre, then a full-width space, which in a normal game falls at the
// start of the next line (the genre ends with its newline) and in a mixed game ends the genre
// line ("混合　" and the two genres).  Every other line is a work.
void WorksLister::line_read(bool ended) {
    const std::string line = std::move(line_);
    line_.clear();
    last_line_ended_ = ended;
    if (date_line_) {
        const std::string held = std::move(*date_line_);
        date_line_.reset();
        if (std::string_view(line).starts_with(GENRE_LABEL)) {
            begin_game(held, std::string_view(line).substr(GENRE_LABEL.size()));
            return;
        }
        take_work(held);
    }
    if (date_line(line)) {
        date_line_ = line;
        return;
    }
    take_work(line);
}

void WorksLister::begin_game(std::string_view header_date, std::string_view genre) {
    // The line open when the header began, when it is empty, was no work.
    if (last_work_ && !last_work_->empty()) {
        write_work(*last_work_);
    }
    last_work_.reset();
    const DateTimeRead t = *date_line(header_date);
    genre_ = std::string(genre);
    game_date_ = t.date;
    shown_ = !(since_ && t.date < *since_);
    first_after_normal_header_ = !genre.starts_with(MIXED);
    if (!shown_) {
        return;
    }
    if (written_) {
        write("\n");
    }
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month,
                  t.date.day, t.hour, t.minute, t.second);
    write(std::string(stamp) + "  " + utf8_from_sjis(genre, EVERY_FAULT_AS_GETA) + "\n");
}

void WorksLister::take_work(std::string_view work) {
    if (first_after_normal_header_ && work.starts_with(FULL_WIDTH_SPACE)) {
        work.remove_prefix(FULL_WIDTH_SPACE.size());
    }
    first_after_normal_header_ = false;
    if (last_work_) {
        write_work(*last_work_);
    }
    last_work_ = std::string(work);
}

void WorksLister::write_work(std::string_view work) {
    if (work_sink_) {
        work_sink_({std::string(work), genre_, game_date_});
    }
    if (shown_) {
        write("  " + utf8_from_sjis(work, EVERY_FAULT_AS_GETA) + "\n");
    }
}

void WorksLister::write(std::string_view text) {
    written_ = true;
    sink_(text);
}

std::vector<SavedWork> saved_works_of(std::string_view saved_works) {
    std::vector<SavedWork> works;
    WorksLister lister(
        std::nullopt, [](std::string_view) {},
        [&works](const SavedWork& work) { works.push_back(work); });
    lister.add(saved_works);
    lister.finish();
    return works;
}

std::string list_saved_works(std::string_view saved_works, std::optional<Date> since) {
    std::string out;
    WorksLister lister(since, [&out](std::string_view text) { out += text; });
    lister.add(saved_works);
    lister.finish();
    return out;
}

}  // namespace nuerata
