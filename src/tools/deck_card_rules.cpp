// The rules of the connectors and the cards as the game shows them: in the connector panel, in
// the card boxes and in the work.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carddata/card_loader.hpp"
#include "game/dealing.hpp"
#include "game/work_composition.hpp"
#include "screen/card_boxes.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"
#include "text/line_break_mark.hpp"
#include "text/sjis_chars.hpp"
#include "tools/deck_rules.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

// The fields of a card line between commas, as the game's tokenizer finds them.
std::vector<std::string> comma_fields(std::string line) {
    std::vector<std::string> fields;
    for (char* token = next_token(line.data(), ","); token != nullptr;
         token = next_token(nullptr, ",")) {
        fields.emplace_back(token);
    }
    return fields;
}

// Columns of a phrase row that show on every card: twenty inside a box, fewer where the next
// box of the row covers its right part (dealt seven or eight a round).
int phrase_columns() {
    layout_slots();
    int columns = CARD_TEXT_COLUMNS;
    for (int s = 0; s < GameSettings.deal_size; ++s) {
        for (int t = 0; t < GameSettings.deal_size; ++t) {
            const SlotPosition a = DealSlot[s].position;
            const SlotPosition b = DealSlot[t].position;
            if (a.row == b.row && b.column > a.column && b.column < a.column + CARD_BOX_COLUMNS) {
                columns = std::min(columns, b.column - a.column - CARD_TEXT_OFFSET);
            }
        }
    }
    return columns;
}

// Calls `check` with the text of each card of the deck that is one line of the file, split into
// its phrases in the first slot as a deal splits it, and its line.
template <class Check>
void each_card(const DeckReading& deck, Check check) {
    for (int i = 0; i < Deck.deck_count; ++i) {
        const std::size_t line = deck.card_lines[static_cast<std::size_t>(i)];
        if (!deck.is_split(line)) {
            const char* card = Deck.deck_cards[i];
            split_card(card, 0);
            check(std::string(card, std::strcspn(card, "\n")), DealSlot[0], line);
        }
    }
}

void connectors(const DeckReading& deck, Findings& findings) {
    for (int i = 0; i < ConnectorList.connector_count; ++i) {
        const std::size_t line = deck.connector_lines[static_cast<std::size_t>(i)];
        const std::string_view connector = ConnectorList.connector_texts[i];
        if (deck.is_split(line)) {
            continue;
        }
        if (connector.empty()) {
            findings.add(line, 0, Severity::warning, "check.empty_connector");
        } else if (connector.size() > static_cast<std::size_t>(CONNECTOR_COLUMNS)) {
            findings.add(line, 0, Severity::warning, "check.connector_too_wide",
                         quoted_sjis(connector), std::to_string(connector.size()),
                         std::to_string(CONNECTOR_COLUMNS));
        }
    }
}

// The phrases a card keeps as written: none cut, changed or dropped.
void phrases_kept(const std::vector<std::string>& fields, const DealSlotRecord& slot,
                  std::size_t line, Findings& findings) {
    const std::size_t kept = std::min<std::size_t>(fields.size(), PHRASES_PER_CARD);
    for (std::size_t p = 0; p < kept; ++p) {
        if (fields[p] == slot.phrases[p]) {
            continue;
        }
        const std::size_t chars = sjis_char_count(fields[p]);
        if (chars > PHRASE_CHARS) {
            findings.add(line, 0, Severity::error, "check.phrase_too_long", quoted_sjis(fields[p]),
                         std::to_string(chars), std::to_string(PHRASE_CHARS),
                         quoted_sjis(slot.phrases[p]));
        } else {
            findings.add(line, 0, Severity::error, "check.phrase_changed", quoted_sjis(fields[p]),
                         quoted_sjis(slot.phrases[p]));
        }
    }
    if (fields.size() > kept) {
        const std::size_t more = fields.size() - kept - 1;
        const std::string most = std::to_string(PHRASES_PER_CARD);
        if (more == 0) {
            findings.add(line, 0, Severity::error, "check.phrase_dropped", most,
                         quoted_sjis(fields[kept]));
        } else {
            findings.add(line, 0, Severity::error, "check.phrases_dropped", most,
                         quoted_sjis(fields[kept]), std::to_string(more));
        }
    }
}

// What the game reads of each card: its first characters, its first phrases.
void cards_as_read(const DeckReading& deck, Findings& findings) {
    each_card(deck, [&](const std::string& text, const DealSlotRecord& slot, std::size_t line) {
        const std::size_t chars = sjis_char_count(text);
        if (chars <= SPLIT_CHARS) {
            phrases_kept(comma_fields(text), slot, line, findings);
            return;
        }
        const std::size_t kept = first_chars(text, SPLIT_CHARS).size();
        findings.add(line, 0, Severity::error, "check.card_too_long", std::to_string(chars),
                     std::to_string(SPLIT_CHARS), quoted_sjis(text.substr(kept)));
    });
}

// Each phrase as the card box and the work show it.
void phrase(const char* phrase, std::size_t line, int room, Findings& findings) {
    const PhraseLines lines = split_at_line_break(phrase);
    std::size_t width = lines.first_length;
    if (lines.continuation != nullptr) {
        width = std::max(width, static_cast<std::size_t>(lines.indent) + lines.continuation_length);
    }
    if (width > static_cast<std::size_t>(room)) {
        const CatalogueKey<3> key =
            room == CARD_TEXT_COLUMNS
                ? CatalogueKey<3>("check.phrase_too_wide")
                : CatalogueKey<3>("check.phrase_too_wide_for_overlapping_boxes");
        findings.add(line, 0, Severity::warning, key, quoted_sjis(phrase), std::to_string(width),
                     std::to_string(room));
    }
    if (lines.continuation == nullptr) {
        return;
    }
    const char* mark = lines.first + lines.first_length;
    if (!(mark[1] >= '0' && mark[1] <= '9')) {
        findings.add(line, 0, Severity::warning, "check.slash_without_digit", quoted_sjis(phrase));
    }
    const std::string_view continuation(lines.continuation, lines.continuation_length);
    if (sjis_char_count(continuation) > CONTINUATION_CHARS) {
        findings.add(line, 0, Severity::error, "check.continuation_too_long",
                     std::to_string(CONTINUATION_CHARS), quoted_sjis(phrase),
                     std::to_string(sjis_char_count(continuation)));
    }
}

void phrases_as_shown(const DeckReading& deck, Findings& findings) {
    const int room = phrase_columns();
    each_card(deck, [&](const std::string&, const DealSlotRecord& slot, std::size_t line) {
        for (int p = 0; p < slot.phrase_count; ++p) {
            phrase(slot.phrases[p], line, room, findings);
        }
    });
}

// The rows of a card box: one a phrase, two for a phrase with a line-break mark.
void card_rows(const DeckReading& deck, Findings& findings) {
    each_card(deck, [&](const std::string&, const DealSlotRecord& slot, std::size_t line) {
        std::size_t rows = 0;
        for (int p = 0; p < slot.phrase_count; ++p) {
            rows += split_at_line_break(slot.phrases[p]).continuation == nullptr ? 1 : 2;
        }
        if (rows > static_cast<std::size_t>(CARD_TEXT_ROWS)) {
            findings.add(line, 0, Severity::warning, "check.card_too_many_rows",
                         std::to_string(rows), std::to_string(CARD_TEXT_ROWS));
        }
    });
}

constexpr DeckRule RULES[] = {
    {connectors},
    {cards_as_read},
    {phrases_as_shown},
    {card_rows},
};

}  // namespace

std::span<const DeckRule> deck_card_rules() {
    return RULES;
}

}  // namespace nuerata
