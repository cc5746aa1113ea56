/*
 * Checks one card data file and words what was found. The start of the file is read as raw bytes,
 * a deck reading is made from them, and the four rule sets run over that reading, adding to one
 * shared list. A file whose encoding was misread gets only the rules that allow for it. The list
 * is then put in line order and can be formatted entry by entry.
 */
#include "tools/deck_check.hpp"

#include <algorithm>
#include <memory>

#include "tools/deck_reading.hpp"
#include "tools/deck_rules.hpp"

namespace nuerata {

namespace {

std::vector<Finding> findings_of(const DeckReading& deck, Language language) {
    Findings findings(language);
    const bool misread = deck.misreading != Misreading::none;
    // The order of the sets shows in the result: it is the whole order for a misread file, and
    // settles ties for others.
    for (const std::span<const DeckRule> rules :
         {deck_file_rules(), deck_line_rules(), deck_setting_rules(), deck_card_rules()}) {
        for (const DeckRule& rule : rules) {
            if (!misread || rule.for_misread_file) {
                rule.check(deck, findings);
            }
        }
    }
    std::vector<Finding>& list = findings.list();
    // A misread file's findings come as the rules found them: why it is misread first.
    if (!misread) {
        std::stable_sort(list.begin(), list.end(), [](const Finding& a, const Finding& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
    }
    return std::move(list);
}

}  // namespace

std::optional<std::vector<Finding>> check_card_file(Directory& directory, const std::string& name,
                                                    Language language) {
    const std::unique_ptr<ByteFile> file = directory.open(name, FileAccess::read);
    if (!file) {
        return std::nullopt;
    }
    std::optional<FilePrefix> raw = read_prefix(*file, CHECK_READ_LIMIT);
    // Closed before the result is tested, so a failed read closes it too.
    file->close();
    if (!raw) {
        return std::nullopt;
    }
    std::vector<Finding> findings;
    // The findings are worked out while the reading is at hand and outlive it, as each holds its
    // own message string.
    read_deck(directory, name, std::move(*raw),
              [&](const DeckReading& deck) { findings = findings_of(deck, language); });
    return findings;
}

std::string format_finding(std::string_view file, const Finding& finding, Language language) {
    std::string text(file);
    if (finding.line > 0) {
        text += ":" + std::to_string(finding.line);
        if (finding.column > 0) {
            text += ":" + std::to_string(finding.column);
        }
    }
    text += ": ";
    text += finding.severity == Severity::error ? words(language, "finding.error")
                                                : words(language, "finding.warning");
    return text + ": " + finding.message;
}

}  // namespace nuerata
