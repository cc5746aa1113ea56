// Whole games from deck bytes and keys on the headless host, with a disk that fills up and
// fails.  After every key: the header rows and the top of the connector panel are as drawn (so
// nothing ran over them and the screen never scrolled), the tables agree with each other, and
// rata.txt has only grown, by whole lines of whole characters: each game's header first, then
// each saved work as it was composed.
// The input: a.dat, "@@", the keys, and optionally "@@" b.dat and "@@" what rata.txt held.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.hpp"
#include "support/scripted_game.hpp"
#include "tables/tables.hpp"

namespace nuerata::fuzzing {
namespace {

using testing_support::fresh_frames;
using testing_support::GameMoment;
using testing_support::GameScript;
using testing_support::play_headless_game;

constexpr std::size_t MAX_KEYS = 2000;

bool is_field(int column) {
    return (column >= 15 && column <= 33) ||  // the genre, 19 bytes at most
           (column >= 34 && column <= 37) ||  // the round
           (column >= 60 && column <= 63) ||  // the cards loaded
           (column >= 73 && column <= 76);    // the cards left
}

void check_layout(const TextScreen& screen) {
    static const TextScreen frames = fresh_frames();
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            if (row == 2 && is_field(column)) {
                continue;
            }
            if (screen.cell(column, row) != frames.cell(column, row)) {
                std::string rows;
                for (int r = 1; r <= 4; ++r) {
                    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
                        rows += static_cast<char>(screen.cell(c, r).byte);
                    }
                    rows += '|';
                }
                fail("the header or the connector panel's top is overwritten (or scrolled)",
                     "at row " + std::to_string(row) + ", column " + std::to_string(column) + ": " +
                         rows);
            }
        }
    }
}

void check_tables() {
    int references[SLOT_COUNT] = {};
    for (const WorkEntryRecord& entry : WorkEntry) {
        if (entry.phrase == nullptr) {
            continue;
        }
        require(entry.card >= 0 && entry.card < GameSettings.deal_size, "an entry's card");
        const DealSlotRecord& slot = DealSlot[entry.card];
        require(slot.used == SLOT_USED, "an entry's card is not used");
        const auto offset = reinterpret_cast<std::uintptr_t>(entry.phrase) -
                            reinterpret_cast<std::uintptr_t>(&slot.phrases[0][0]);
        require(offset < sizeof slot.phrases, "an entry's phrase is not its card's");
        ++references[entry.card];
    }
    for (int16_t slot = 0; slot < GameSettings.deal_size; ++slot) {
        require(references[slot] == (DealSlot[slot].used == SLOT_USED ? 1 : 0),
                "a used card gave no phrase, or two");
    }
    const std::string_view work = field_text(WorkText.text, WORK_TEXT_SIZE, "the work");
    require(static_cast<std::size_t>(WorkText.work_text_length) == work.size(),
            "the work's length");
    require(is_whole_text(work) && !has_control(work),
            "the work holds half a character or a control", work);
}

// rata.txt since the last key: it may only have grown, and what it gained is clean text.
class SavedWorksWatch {
  public:
    explicit SavedWorksWatch(std::string before) : last_(std::move(before)) {}

    void check(const std::string& now, char key) {
        std::size_t kept = last_.size();
        if (now.compare(0, last_.size(), last_) != 0) {
            // Only a Ctrl-Z mark at the end may go, written over by a header.
            require(!last_.empty() && last_.back() == '\x1A' &&
                        now.compare(0, last_.size() - 1, last_, 0, last_.size() - 1) == 0,
                    "rata.txt lost bytes", now);
            kept = last_.size() - 1;
        }
        const std::string_view added = std::string_view(now).substr(kept);
        if (!added.empty()) {
            require(is_clean_text_with_crlf(added),
                    "rata.txt gained half a character, a control or a lone line end", added);
            if (!header_seen_) {
                require(added.substr(0, 2) == "\r\n", "a work went in before its header", added);
                header_seen_ = true;
            }
            if (key == 's') {
                const std::string line = std::string(WorkText.text) + "\r\n";
                require(
                    added.size() >= line.size() && added.substr(added.size() - line.size()) == line,
                    "the saved line is not the work", added);
            }
        }
        last_ = now;
    }

  private:
    std::string last_;
    bool header_seen_ = false;
};

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    const std::vector<std::string_view> parts = split_parts(data, size);
    GameScript script;
    script.files.emplace_back("a.dat", std::string(parts[0]));
    script.keys = parts.size() > 1 ? parts[1] : std::string_view("nnns");
    if (parts.size() > 2) {
        script.files.emplace_back("b.dat", std::string(parts[2]));
    }
    std::string before;
    if (parts.size() > 3) {
        before = std::string(parts[3]);
        script.files.emplace_back("rata.txt", before);
    }
    SavedWorksWatch watch(before);
    play_headless_game(script, MAX_KEYS, [&](const GameMoment& moment) {
        check_layout(moment.screen);
        check_tables();
        watch.check(moment.saved_works, moment.key);
    });
    return 0;
}
