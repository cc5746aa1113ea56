#include "carddata/data_file.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "carddata/data_lines.hpp"
#include "pc98/machine.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {

namespace {

// The text of a file that text mode reads, up to a Ctrl-Z mark; nothing when the file is larger
// than DATA_READ_LIMIT or cannot be read.
std::optional<std::string> text_of(ByteFile& file) {
    const std::optional<uint64_t> size = file.size();
    if (!size || *size > DATA_READ_LIMIT) {
        return std::nullopt;
    }
    std::optional<FilePrefix> prefix = read_prefix(file, DATA_READ_LIMIT);
    if (!prefix || prefix->cut) {
        return std::nullopt;
    }
    prefix->bytes.resize(before_end_mark(prefix->bytes).size());
    return std::move(prefix->bytes);
}

// The first step of a start read, and how much larger each next one is.  The last is large enough
// for every byte a reader can take: DataLineReader stops after DATA_READ_LIMIT bytes of text,
// and text mode reads a CR LF of the file as one byte.
constexpr std::size_t FIRST_STEP = 4096;
constexpr std::size_t STEP_GROWTH = 16;
constexpr std::size_t LAST_STEP = 2 * DATA_READ_LIMIT + 2;

// What a reader found, and whether the bytes after the text it read from cannot change it.
struct Finding {
    bool settled = false;
    std::optional<std::string> found;
};

// `text` is a start of the text text mode reads from a file, and `whole` whether it is all of
// it.  A reader that never came to the end of `text` read what it would read in the whole.
Finding find_in(std::string_view text, bool whole, const StartReader& reader) {
    DataLineReader lines(text);
    Finding finding{false, reader(lines)};
    finding.settled =
        whole || text.size() > DATA_READ_LIMIT || lines.bytes_taken() + 1 < text.size();
    return finding;
}

// Text mode's reading of `bytes`, the start of a file.  A CR at the end of a start may be the
// first half of a CR LF, so it is left for the next step.
std::string text_of_start(std::string_view bytes, bool whole) {
    if (!whole && bytes.ends_with('\r')) {
        bytes.remove_suffix(1);
    }
    return as_text_mode_reads(bytes);
}

// The length of the well-formed UTF-8 that `bytes` begins with, when all of `bytes` may be
// UTF-8: the whole, or all but a character cut at the end of a start; nothing when it cannot.
std::optional<std::size_t> utf8_length(std::string_view bytes, bool whole) {
    const Utf8Census census = utf8_census(bytes);
    if (census.invalid_bytes == 0) {
        return bytes.size();
    }
    // A character is at most four bytes long: one beginning earlier was read whole.
    constexpr std::size_t LONGEST_CHAR = 4;
    if (whole || census.first_invalid + LONGEST_CHAR <= bytes.size()) {
        return std::nullopt;
    }
    return census.first_invalid;
}

}  // namespace

std::optional<std::string> find_in_data_file(std::string_view name, const StartReader& reader) {
    if (!is_plain_file_name(name)) {
        return std::nullopt;
    }
    std::unique_ptr<ByteFile> file = machine().directory.open(name, FileAccess::read);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<uint64_t> size = file->size();
    const bool may_be_utf8 = size && *size <= DATA_READ_LIMIT;
    Finding finding;
    for (std::size_t step = FIRST_STEP; !finding.settled;
         step = std::min(step * STEP_GROWTH, LAST_STEP)) {
        const std::optional<FilePrefix> start = read_prefix(*file, step);
        if (!start) {
            break;
        }
        const std::string_view bytes = before_end_mark(start->bytes);
        const bool whole = !start->cut || bytes.size() < start->bytes.size() || step == LAST_STEP;
        const std::optional<std::size_t> utf8 =
            may_be_utf8 ? utf8_length(bytes, whole) : std::nullopt;
        if (whole && utf8 && is_utf8_text(bytes)) {
            finding = find_in(as_text_mode_reads(sjis_from_utf8(bytes)), true, reader);
            break;
        }
        finding = find_in(text_of_start(bytes, whole), whole, reader);
        if (!whole && utf8 && finding.settled) {
            const Finding as_utf8 = find_in(
                text_of_start(sjis_from_utf8(bytes.substr(0, *utf8)), false), false, reader);
            finding.settled = as_utf8.settled && as_utf8.found == finding.found;
        }
    }
    file->close();
    return finding.settled ? finding.found : std::nullopt;
}

std::unique_ptr<TextFile> open_data_file(std::string_view name, DataFileEncoding* encoding) {
    if (encoding != nullptr) {
        *encoding = DataFileEncoding::shift_jis;
    }
    if (!is_plain_file_name(name)) {
        return nullptr;
    }
    std::unique_ptr<ByteFile> file = machine().directory.open(name, FileAccess::read);
    if (!file) {
        return nullptr;
    }
    const std::optional<std::string> text = text_of(*file);
    if (!text || !is_utf8_text(*text)) {
        return TextFile::over(std::move(file), TextMode::read);
    }
    file->close();
    if (encoding != nullptr) {
        *encoding = DataFileEncoding::utf8;
    }
    return TextFile::over(read_only_bytes_file(sjis_from_utf8(*text)), TextMode::read);
}

}  // namespace nuerata
