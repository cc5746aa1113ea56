// The rules of the file as a whole: how the game reads its bytes, how far, and whether the file
// list shows its name.
#include <optional>
#include <string>

#include "carddata/data_file.hpp"
#include "carddata/data_file_chooser.hpp"
#include "text/sjis_to_utf8.hpp"
#include "tools/deck_rules.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

// A file meant as UTF-8 that the game reads as Shift-JIS is all garbled: that is the one finding
// worth telling, with the file's name.
void misread_encoding(const DeckReading& deck, Findings& findings) {
    if (deck.misreading == Misreading::too_large) {
        findings.add(0, 0, Severity::error, "check.utf8_file_too_large", grouped(DATA_READ_LIMIT));
    } else if (deck.misreading == Misreading::invalid_byte) {
        // The offset counts bytes of the part read from the file, so line and column are found in
        // those bytes and not in the converted text.
        const TextLines raw_lines(deck.read_part);
        const std::size_t offset = deck.first_invalid_byte;
        const std::size_t line = raw_lines.line_of(offset);
        findings.add(line, column_of(raw_lines.text(line), offset - raw_lines.start(line), true),
                     Severity::error, "check.not_utf8",
                     hex_byte(static_cast<unsigned char>(deck.read_part[offset])));
    }
}

void end_mark(const DeckReading& deck, Findings& findings) {
    const std::size_t mark = deck.raw.find(CTRL_Z);
    // The first mark is harmless when only more marks, line ends, spaces or tabs follow it:
    // "\x1A\r\n" at the end gives no finding, "\x1A" before a card does. If the raw bytes were cut
    // off, what follows is unknown, so the mark is reported in any case.
    if (mark == std::string::npos ||
        (!deck.raw_cut &&
         deck.raw.find_first_not_of(std::string_view("\x1A\r\n \t"), mark) == std::string::npos)) {
        return;
    }
    const TextLines raw_lines(deck.raw);
    const std::size_t line = raw_lines.line_of(mark);
    findings.add(line, column_of(raw_lines.text(line), mark - raw_lines.start(line), deck.utf8),
                 Severity::error, "check.end_mark");
}

void read_limit(const DeckReading& deck, Findings& findings) {
    // The limit is measured on the text, not on the raw bytes, which may be more. A text of
    // exactly the limit passes.
    if (deck.text.size() <= DATA_READ_LIMIT) {
        return;
    }
    // The limit used as an offset is that of the first byte left out, so the finding names the
    // line where reading stops.
    const std::size_t line = deck.lines.line_of(DATA_READ_LIMIT);
    if (deck.raw_cut) {
        findings.add(line, 0, Severity::error, "check.read_limit_and_check_stopped",
                     grouped(DATA_READ_LIMIT), grouped(deck.raw.size()));
    } else {
        findings.add(line, 0, Severity::error, "check.read_limit", grouped(DATA_READ_LIMIT));
    }
}

void file_name(const DeckReading& deck, Findings& findings) {
    const std::optional<std::string> shown = shown_file_name(deck.name);
    // The size is taken in Shift-JIS, where a two-byte character fills two columns. The UTF-8 form
    // is for the message only, since its byte count would differ: three kanji are six columns but
    // nine bytes.
    if (!shown) {
        findings.add(0, 0, Severity::error, "check.name_not_listed");
    } else if (shown->size() > CHOOSER_NAME_COLUMNS) {
        findings.add(0, 0, Severity::warning, "check.name_too_long",
                     std::to_string(CHOOSER_NAME_COLUMNS),
                     utf8_from_sjis(*shown, EVERY_FAULT_AS_GETA), std::to_string(shown->size()));
    }
}

// The encoding rule stands first because findings of a misread file are not sorted, and it must
// explain the rest. The name rule is also marked true, as a file's name can be judged whatever its
// contents.
constexpr DeckRule RULES[] = {
    {misread_encoding, true},
    {end_mark},
    {read_limit},
    {file_name, true},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const DeckRule> deck_file_rules() {
    return RULES;
}

}  // namespace nuerata
