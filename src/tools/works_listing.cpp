#include "tools/works_listing.hpp"

#include <cstdio>

#include "text/sjis_literal.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

struct DateTimeRead {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct Game {
    std::optional<DateTimeRead> started;  // none for the lines before the first header
    std::string genre;                    // Shift-JIS
    std::vector<std::string_view> works;  // Shift-JIS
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

// The file's text without its Ctrl-Z marks, CR LF as LF.
std::string plain_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool line_end_cr = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (bytes[i] != '\x1A' && !line_end_cr) {
            text += bytes[i];
        }
    }
    return text;
}

struct Line {
    std::string_view text;
    bool ended;  // by a newline of its own
};

std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back({text.substr(start, end - start), end < text.size()});
        start = end + 1;
    }
    return lines;
}

// The last work, when it is empty, was no work: the line open when a header began, or at the
// end of the file.
void drop_empty_open_line(Game& game) {
    if (!game.works.empty() && game.works.back().empty()) {
        game.works.pop_back();
    }
}

// The games of the text.  Each header is a newline that closes the line open before it, the date
// line and the genre line: "  ジャンル：" and the genre, then a full-width space, which in a
// normal game falls at the start of the next line (the genre ends with its newline) and in a
// mixed game ends the genre line ("混合　" and the two genres).  Each work is a line.
std::vector<Game> games_of(std::string_view text) {
    const std::string_view genre_label = "  ジャンル："_sjis;
    const std::string_view space = "　"_sjis;
    const std::string_view mixed = "混合　"_sjis;
    const std::vector<Line> lines = lines_of(text);
    std::vector<Game> games(1);
    bool first_after_normal_header = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<DateTimeRead> started = date_line(lines[i].text);
        if (started && i + 1 < lines.size() && lines[i + 1].text.starts_with(genre_label)) {
            drop_empty_open_line(games.back());
            Game game;
            game.started = started;
            game.genre = lines[i + 1].text.substr(genre_label.size());
            first_after_normal_header = !std::string_view(game.genre).starts_with(mixed);
            games.push_back(std::move(game));
            ++i;
            continue;
        }
        std::string_view work = lines[i].text;
        if (first_after_normal_header && work.starts_with(space)) {
            work.remove_prefix(space.size());
        }
        first_after_normal_header = false;
        games.back().works.push_back(work);
    }
    if (!lines.empty() && !lines.back().ended) {
        drop_empty_open_line(games.back());
    }
    return games;
}

}  // namespace

std::optional<Date> parse_date(std::string_view text) {
    std::size_t at = 0;
    const std::optional<Date> date = date_at(text, at);
    return date && at == text.size() ? date : std::nullopt;
}

std::vector<SavedWork> saved_works_of(std::string_view saved_works) {
    const std::string text = plain_text(saved_works);
    std::vector<SavedWork> works;
    for (const Game& game : games_of(text)) {
        const std::optional<Date> date =
            game.started ? std::optional<Date>(game.started->date) : std::nullopt;
        for (const std::string_view work : game.works) {
            works.push_back({std::string(work), game.genre, date});
        }
    }
    return works;
}

std::string list_saved_works(std::string_view saved_works, std::optional<Date> since) {
    const std::string text = plain_text(saved_works);
    std::string out;
    for (const Game& game : games_of(text)) {
        if (game.started ? since && game.started->date < *since : since || game.works.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        if (game.started) {
            const DateTimeRead& t = *game.started;
            char stamp[48];
            std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year,
                          t.date.month, t.date.day, t.hour, t.minute, t.second);
            out += std::string(stamp) + "  " + terminal_utf8(game.genre) + "\n";
        }
        for (const std::string_view work : game.works) {
            out += "  " + terminal_utf8(work) + "\n";
        }
    }
    return out;
}

}  // namespace nuerata
