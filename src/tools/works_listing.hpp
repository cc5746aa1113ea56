// The saved works of a rata.txt, listed for a reader: each game with its date, time and genre,
// then its works, one a line, all in UTF-8.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Date&) const = default;
};

// "2026-12-20" or "2026-1-5"; nothing for anything else.
std::optional<Date> parse_date(std::string_view text);

// The games of the Shift-JIS `saved_works` as UTF-8 text, those before `since` left out when it
// is given.  Ctrl-Z marks are skipped and CR LF ends a line as LF does; a byte that is no
// character shows as 〓, so nothing written can act on a terminal.  Lines before the first game's
// header are listed first, without a date (and left out with `since`).
std::string list_saved_works(std::string_view saved_works, std::optional<Date> since = {});

// One work of a rata.txt as the file holds it: its text and its game's genre in Shift-JIS, and
// the game's date (none for a work before the first header).
struct SavedWork {
    std::string text;
    std::string genre;
    std::optional<Date> date;
};

// Every work of the Shift-JIS `saved_works`, in the file's order, read as list_saved_works reads
// them.
std::vector<SavedWork> saved_works_of(std::string_view saved_works);

}  // namespace nuerata
