// The rules of what a game needs of a file: its genre as the header and the file list show it,
// its deal size, and enough cards and connectors to deal a round and join a work.
#include <cstdint>
#include <string>

#include "carddata/data_file_chooser.hpp"
#include "game/game_driver.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"
#include "tools/deck_rules.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

// Width is the byte count of the line: in Shift-JIS a full-width character takes two bytes and two
// screen columns, so the two numbers agree.
void genre_width(const DeckReading& deck, Findings& findings) {
    for (const ReadPiece& piece : deck.pieces) {
        if (piece.section != CardSection::genr || piece.use != PieceUse::kept) {
            continue;
        }
        const std::string_view genre = deck.lines.text(piece.line);
        const std::string width = std::to_string(genre.size());
        const std::string header = std::to_string(HEADER_GENRE_COLUMNS);
        // The list's limit is tested first, so a genre gets one warning at most; this one names
        // the header's width as well.
        if (genre.size() > static_cast<std::size_t>(CHOOSER_GENRE_COLUMNS)) {
            findings.add(piece.line, 0, Severity::warning, "check.genre_too_wide_for_the_list",
                         quoted_sjis(genre), width, header, std::to_string(CHOOSER_GENRE_COLUMNS));
        } else if (genre.size() > static_cast<std::size_t>(HEADER_GENRE_COLUMNS)) {
            findings.add(piece.line, 0, Severity::warning, "check.genre_too_wide",
                         quoted_sjis(genre), width, header);
        }
    }
}

// One pass gathers the first genre keyword and whether any genre line was kept. The three findings
// exclude each other: no keyword, a keyword with no genre kept, then a genre section that does not
// open the file.
void genre_section(const DeckReading& deck, Findings& findings) {
    const ReadPiece* keyword = nullptr;
    bool has_genre = false;
    for (const ReadPiece& piece : deck.pieces) {
        if (piece.section == CardSection::genr && piece.use == PieceUse::keyword &&
            keyword == nullptr) {
            keyword = &piece;
        }
        has_genre =
            has_genre || (piece.section == CardSection::genr && piece.use == PieceUse::kept);
    }
    if (keyword == nullptr) {
        findings.add(0, 0, Severity::error, "check.no_genre");
    } else if (!has_genre) {
        // `front()` needs a piece to exist, which the keyword found above proves.
        findings.add(keyword->line, 0, Severity::error, "check.empty_genre");
    } else if (deck.pieces.front().section != CardSection::genr ||
               deck.pieces.front().use != PieceUse::keyword) {
        findings.add(1, 0, Severity::warning, "check.genre_not_first");
    }
}

void deal_size(const DeckReading& deck, Findings& findings) {
    const ReadPiece* draw = nullptr;
    for (const ReadPiece& piece : deck.pieces) {
        if (piece.section == CardSection::draw && piece.use == PieceUse::kept) {
            // Overwritten on each match, so the last kept line is the one judged.
            draw = &piece;
        }
    }
    if (draw == nullptr) {
        findings.add(0, 0, Severity::warning, "check.no_deal_size", std::to_string(MIN_DEAL_SIZE));
        return;
    }
    // The line is a view with no terminating zero, so it is copied into a string before being
    // parsed as a C string.
    const int16_t value = decimal_value(std::string(deck.lines.text(draw->line)).c_str());
    // Both limits are themselves allowed.
    if (value < MIN_DEAL_SIZE || value > MAX_DEAL_SIZE) {
        // The last value comes from the loaded tables, telling which deal size is in force in
        // place of the one written.
        findings.add(draw->line, 0, Severity::error, "check.deal_size_out_of_range",
                     std::to_string(value),
                     std::to_string(MIN_DEAL_SIZE) + "-" + std::to_string(MAX_DEAL_SIZE),
                     std::to_string(GameSettings.deal_size));
    }
}

// Looks at the loaded deck and not at the reading, so it has to run inside the `look` call of
// `read_deck`, before the tables are reset.
void enough_cards(const DeckReading&, Findings& findings) {
    if (Deck.deck_count >= cards_for_a_round()) {
        return;
    }
    const std::string count = grouped(static_cast<std::size_t>(Deck.deck_count));
    const std::string needed = std::to_string(cards_for_a_round());
    // One card has a wording of its own; zero falls to the general one.
    if (Deck.deck_count == 1) {
        findings.add(0, 0, Severity::error, "check.one_card", count, needed);
    } else {
        findings.add(0, 0, Severity::error, "check.too_few_cards", count, needed);
    }
}

// Also reads the loaded tables, but gives a warning where too few cards is an error.
void any_connectors(const DeckReading&, Findings& findings) {
    if (ConnectorList.connector_count == 0) {
        findings.add(0, 0, Severity::warning, "check.no_connectors");
    }
}

// Each entry leaves `for_misread_file` false, as garbled text would make its findings meaningless.
constexpr DeckRule RULES[] = {
    {genre_width}, {genre_section}, {deal_size}, {enough_cards}, {any_connectors},
};

}  // namespace

std::span<const DeckRule> deck_setting_rules() {
    return RULES;
}

}  // namespace nuerata
