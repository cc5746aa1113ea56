// The saved-works file under injected faults: headers and saves of any texts, on a disk that
// fills up, cuts writes short at a size limit (as write() does past ulimit -f) and fails to
// sync.  After every step rata.txt is what it was plus, when the step succeeded, exactly what
// it wrote: a write that fails, whole or in part, leaves every byte as it was.
// The input: one step a byte, some followed by their data.
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_support.hpp"
#include "savefile/saved_works.hpp"
#include "support/faulty_directory.hpp"
#include "support/scripted_game.hpp"
#include "tables/tables.hpp"

namespace nuerata::fuzzing {
namespace {

using testing_support::FaultyDirectory;

// Text mode: every newline lands as CR LF.
std::string as_written(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

void set_field(char* field, std::size_t size, std::string_view text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

class Steps {
  public:
    Steps(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view text() {
        const std::size_t length = std::min<std::size_t>(byte(), size_ - at_);
        const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return bytes;
    }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void run(Steps& steps, FaultyDirectory& disk) {
    for (int step = 0; step < 200 && !steps.done(); ++step) {
        const std::string before = disk.memory.bytes("rata.txt");
        switch (steps.byte() % 8) {
            case 0: {  // a header
                write_game_header();
                const std::string after = disk.memory.bytes("rata.txt");
                if (after != before) {
                    const std::size_t kept = !before.empty() && before.back() == '\x1A'
                                                 ? before.size() - 1
                                                 : before.size();
                    require(after.compare(0, kept, before, 0, kept) == 0 &&
                                after.substr(kept, 2) == "\r\n",
                            "the header did not land after what the file held", after);
                }
                break;
            }
            case 1: {  // a save of any text
                const std::string_view work = steps.text();
                set_field(WorkText.text, WORK_TEXT_SIZE, work);
                WorkText.work_text_length = static_cast<int16_t>(std::strlen(WorkText.text));
                const bool owed = SavedWorks.header_owed;
                const bool saved = append_work();
                const std::string after = disk.memory.bytes("rata.txt");
                if (!saved) {
                    require(after == before, "a failed save changed the file", after);
                    break;
                }
                const std::string line = as_written(std::string(WorkText.text) + "\n");
                if (!owed) {
                    require(after == before + line, "the save wrote other than its line", after);
                    break;
                }
                // The owed header first, where a header goes, then the line.
                const std::size_t kept =
                    !before.empty() && before.back() == '\x1A' ? before.size() - 1 : before.size();
                require(after.size() > kept + line.size() &&
                            after.compare(0, kept, before, 0, kept) == 0 &&
                            after.substr(kept, 2) == "\r\n" &&
                            after.substr(after.size() - line.size()) == line,
                        "the owed header and the line did not land", after);
                break;
            }
            case 2:
                disk.memory.free_bytes =
                    steps.byte() % 2 == 0 ? std::nullopt : std::optional<uint64_t>(steps.byte());
                break;
            case 3:
                disk.write_limit = steps.byte() % 2 == 0
                                       ? std::nullopt
                                       : std::optional<uint64_t>(before.size() + steps.byte() % 64);
                break;
            case 4:
                disk.memory.fail_sync = !disk.memory.fail_sync;
                break;
            case 5:
                set_field(GameSettings.genre_name, GENRE_FIELD_SIZE, steps.text());
                break;
            case 6:
                GameSettings.mixed_mode = GameSettings.mixed_mode == 0 ? 1 : 0;
                set_field(GameSettings.mixed_genre_list, MIXED_GENRE_LIST_SIZE, steps.text());
                break;
            case 7:  // a Ctrl-Z mark at the end, as DOS editors leave it
                if (!disk.memory.free_bytes && !disk.write_limit) {
                    disk.memory.put("rata.txt", before + "\x1A");
                }
                break;
        }
        if (disk.memory.bytes("rata.txt") != before) {
            require(disk.memory.exists("rata.txt"), "rata.txt vanished");
        }
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    using testing_support::on_headless_machine;
    reset_tables();
    FaultyDirectory disk;
    Steps steps(data, size);
    on_headless_machine(disk, [&] { run(steps, disk); });
    reset_tables();
    return 0;
}
