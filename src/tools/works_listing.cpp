#include "tools/works_listing.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// The bytes a run of a line's plain bytes stops at: the line's end, a CR that may be part of
// it, a Ctrl-Z mark.
bool ends_plain_run(char byte) {
    return byte == '\n' || byte == '\r' || byte == '\x1A';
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
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && !ends_plain_run(bytes[end])) {
            ++end;
        }
        if (end > at) {
            if (carriage_return_) {  // a CR that no LF follows is the line's
                carriage_return_ = false;
                append_to_line("\r");
            }
            append_to_line(bytes.substr(at, end - at));
        }
        if (end == bytes.size()) {
            break;
        }
        const char byte = bytes[end];
        at = end + 1;
        if (carriage_return_) {
            carriage_return_ = false;
            if (byte != '\n') {
                append_to_line("\r");
            }
        }
        if (byte == '\r') {
            carriage_return_ = true;
        } else if (byte == '\n') {
            line_read(true);
        }
    }
}

void WorksLister::append_to_line(std::string_view plain) {
    const std::size_t room = WORKS_LINE_LIMIT - std::min(line_.size(), WORKS_LINE_LIMIT);
    line_.append(plain.substr(0, room));
}

void WorksLister::finish() {
    if (carriage_return_) {
        carriage_return_ = false;
        line_ += '\r';
    }
    if (!line_.empty()) {
        line_read(false);
    }
    if (date_line_held_) {
        date_line_held_ = false;
        take_work(date_line_);
    }
    // The last work, when it is empty, was no work: the line open at the end of the file.
    if (work_held_ && !(last_work_.empty() && !last_line_ended_)) {
        write_work(last_work_);
    }
    work_held_ = false;
    send_piece();
}

// Each header is a newline that closes the line open before it, the date line and the genre
// line: "  ジャンル：" and the genre, then a full-width space, which in a normal game falls at the
// start of the next line (the genre ends with its newline) and in a mixed game ends the genre
// line ("混合　" and the two genres).  Every other line is a work.
void WorksLister::line_read(bool ended) {
    const std::string_view line = line_;
    last_line_ended_ = ended;
    if (date_line_held_) {
        date_line_held_ = false;
        if (line.starts_with(GENRE_LABEL)) {
            begin_game(date_line_, line.substr(GENRE_LABEL.size()));
            line_.clear();
            return;
        }
        take_work(date_line_);
    }
    if (date_line(line)) {
        date_line_.assign(line);
        date_line_held_ = true;
    } else {
        take_work(line);
    }
    line_.clear();
}

void WorksLister::begin_game(std::string_view header_date, std::string_view genre) {
    // The line open when the header began, when it is empty, was no work.
    if (work_held_ && !last_work_.empty()) {
        write_work(last_work_);
    }
    work_held_ = false;
    const DateTimeRead t = *date_line(header_date);
    genre_.assign(genre);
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
    const int stamp_length =
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d  ", t.date.year,
                      t.date.month, t.date.day, t.hour, t.minute, t.second);
    write(std::string_view(stamp, static_cast<std::size_t>(stamp_length)));
    char* out = room_for(genre.size() * UTF8_PER_SJIS_BYTE + 1);
    out = write_utf8_from_sjis(genre, EVERY_FAULT_AS_GETA, out);
    *out++ = '\n';
    commit(out);
}

void WorksLister::take_work(std::string_view work) {
    if (first_after_normal_header_ && work.starts_with(FULL_WIDTH_SPACE)) {
        work.remove_prefix(FULL_WIDTH_SPACE.size());
    }
    first_after_normal_header_ = false;
    if (work_held_) {
        write_work(last_work_);
    }
    last_work_.assign(work);
    work_held_ = true;
}

void WorksLister::write_work(std::string_view work) {
    if (work_sink_) {
        work_sink_({std::string(work), genre_, game_date_});
    }
    if (shown_) {
        char* out = room_for(2 + work.size() * UTF8_PER_SJIS_BYTE + 1);
        *out++ = ' ';
        *out++ = ' ';
        out = write_utf8_from_sjis(work, EVERY_FAULT_AS_GETA, out);
        *out++ = '\n';
        commit(out);
    }
}

char* WorksLister::room_for(std::size_t bytes) {
    if (piece_length_ + bytes > piece_.size()) {
        send_piece();
        if (bytes > piece_.size()) {
            piece_.resize(std::max(bytes, LISTING_PIECE));
        }
    }
    return piece_.data() + piece_length_;
}

void WorksLister::commit(const char* end) {
    written_ = true;
    piece_length_ = static_cast<std::size_t>(end - piece_.data());
    if (piece_length_ >= LISTING_PIECE) {
        send_piece();
    }
}

void WorksLister::write(std::string_view text) {
    char* out = room_for(text.size());
    std::memcpy(out, text.data(), text.size());
    commit(out + text.size());
}

void WorksLister::send_piece() {
    if (piece_length_ > 0) {
        sink_(std::string_view(piece_.data(), piece_length_));
        piece_length_ = 0;
    }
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
