// The saved works of a rata.txt, listed for a reader: each game with its date, time and genre,
// then its works, one a line, all in UTF-8.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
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

// "2026-12-20" or "2026-1-5", a day the calendar has; nothing for anything else.
std::optional<Date> parse_date(std::string_view text);

// One work of a rata.txt as the file holds it: its text and its game's genre in Shift-JIS, and
// the game's date (none for a work before the first header).
struct SavedWork {
    std::string text;
    std::string genre;
    std::optional<Date> date;
};

// Bytes of one line the listing keeps: a work holds a few hundred at most; the rest of a longer
// line is left out, so that memory stays bounded whatever the file holds.
inline constexpr std::size_t WORKS_LINE_LIMIT = std::size_t{64} << 10;

// The games of the Shift-JIS saved works as UTF-8 text, those before `since` left out when it
// is given.  Ctrl-Z marks are skipped and CR LF ends a line as LF does; a byte that is no
// character shows as 〓, so nothing written can act on the terminal.  Lines before the first game's
// header are listed first, without a date (and left out with `since`).
//
// The file arrives in pieces of any size and the listing leaves in pieces of LISTING_PIECE
// bytes or so, the last at finish(): a rata.txt grows for years, and it is never held whole.
// Lines are taken a run of plain bytes at a time and converted straight into the piece that
// leaves next, so that a long file lists at the speed of a plain converter.
class WorksLister {
  public:
    using Sink = std::function<void(std::string_view)>;
    // Each work as it is known, whatever `since` shows.
    using WorkSink = std::function<void(const SavedWork&)>;
    WorksLister(std::optional<Date> since, Sink sink, WorkSink work_sink = {});

    void add(std::string_view bytes);
    // After the file's last byte: what is left leaves.
    void finish();

    static constexpr std::size_t LISTING_PIECE = std::size_t{64} << 10;

  private:
    void append_to_line(std::string_view plain);
    void line_read(bool ended);
    void begin_game(std::string_view date_line, std::string_view genre);
    void take_work(std::string_view work);
    void write_work(std::string_view work);
    // Room for `bytes` more bytes of the listing, the piece so far leaving first when it would
    // not hold them; commit() says where what was written there ends.
    char* room_for(std::size_t bytes);
    void commit(const char* end);
    void write(std::string_view text);
    void send_piece();

    std::optional<Date> since_;
    Sink sink_;
    WorkSink work_sink_;
    std::string genre_;              // the current game's, in Shift-JIS
    std::optional<Date> game_date_;  // the current game's; none before the first header
    std::string line_;               // the line being read
    bool carriage_return_ = false;   // a CR read last, which an LF after it makes a line end
    bool last_line_ended_ = true;
    std::string date_line_;  // held until the next line tells if a header began
    bool date_line_held_ = false;
    std::string last_work_;  // held: a header after it drops it when it is empty
    bool work_held_ = false;
    bool first_after_normal_header_ = false;
    bool shown_;  // whether the current game is listed
    bool written_ = false;
    std::string piece_;  // the listing not yet sent, in a buffer that keeps its size
    std::size_t piece_length_ = 0;
};

// The listing of a whole file held in memory.
std::string list_saved_works(std::string_view saved_works, std::optional<Date> since = {});

// Every work of the Shift-JIS `saved_works`, in the file's order, read as list_saved_works reads
// them.
std::vector<SavedWork> saved_works_of(std::string_view saved_works);

}  // namespace nuerata
