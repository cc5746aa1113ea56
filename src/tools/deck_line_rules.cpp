// The rules of the lines as the loader read them: lines split in two, keyword lines read as
// content, the slips of an author new to the format, lines the tables had no room for, and the
// bytes of every line the game shows.
#include <algorithm>
#include <string>

#include "carddata/data_lines.hpp"
#include "tables/tables.hpp"
#include "text/ascii_case.hpp"
#include "text/sjis_chars.hpp"
#include "text/sjis_to_utf8.hpp"
#include "tools/deck_rules.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

// The full-width comma and slash, and the ideographic comma 「、」, in Shift-JIS.
constexpr std::string_view FULL_WIDTH_COMMA = "\x81\x43";
constexpr std::string_view IDEOGRAPHIC_COMMA = "\x81\x41";
constexpr std::string_view FULL_WIDTH_SLASH = "\x81\x5E";

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether Shift-JIS text begins with a digit, in ASCII or full width ("０" to "９").
bool begins_with_digit(std::string_view text) {
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        return true;
    }
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x82 &&
           static_cast<unsigned char>(text[1]) >= 0x4F &&
           static_cast<unsigned char>(text[1]) <= 0x58;
}

// What a line of `section` is read as, in the findings' language.
std::string content_name(const Findings& findings, CardSection section) {
    switch (section) {
        case CardSection::genr:
            return findings.words("check.content.genre");
        case CardSection::draw:
            return findings.words("check.content.deal_size");
        case CardSection::code:
            return findings.words("check.content.symbols_switch");
        case CardSection::conj:
            return findings.words("check.content.connector");
        case CardSection::card:
            return findings.words("check.content.card");
        case CardSection::none:
            break;
    }
    return findings.words("check.content.other");
}

// Calls `check` with the number and the text of each line whose first piece `wanted` is.
template <class Wanted, class Check>
void each_line(const DeckReading& deck, Wanted wanted, Check check) {
    for (std::size_t i = 0; i < deck.pieces.size(); ++i) {
        const ReadPiece& piece = deck.pieces[i];
        if ((i == 0 || deck.pieces[i - 1].line != piece.line) && wanted(piece)) {
            check(piece.line, deck.lines.text(piece.line));
        }
    }
}

void split_lines(const DeckReading& deck, Findings& findings) {
    for (const std::size_t line : deck.split_lines) {
        const std::string bytes = std::to_string(deck.lines.text(line).size());
        const std::string most = std::to_string(DATA_LINE_SIZE - 1);
        const auto first_piece =
            std::find_if(deck.pieces.begin(), deck.pieces.end(),
                         [line](const ReadPiece& piece) { return piece.line == line; });
        if (first_piece->section == CardSection::card) {
            findings.add(line, 0, Severity::error, "check.card_line_split", bytes, most);
        } else {
            findings.add(line, 0, Severity::error, "check.connector_line_split", bytes, most);
        }
    }
}

void keywords_read_as_content(const DeckReading& deck, Findings& findings) {
    for (const ReadPiece& piece : deck.pieces) {
        const std::string_view text = deck.lines.text(piece.line);
        if (piece.after_keyword &&
            keyword_section(std::string(text).c_str()) != CardSection::none) {
            findings.add(piece.line, 0, Severity::warning, "check.keyword_read_as_content",
                         std::string(text.substr(0, 4)), content_name(findings, piece.section));
        }
    }
}

// "Card" or "CONJ" alone on a line: the loader compares keywords byte for byte, so the line is
// read as content, or left out outside any section, and so are the lines after it.
void keywords_in_capitals(const DeckReading& deck, Findings& findings) {
    each_line(
        deck, [](const ReadPiece& piece) { return piece.use != PieceUse::keyword; },
        [&](std::size_t line, std::string_view text) {
            const std::string_view word = text.substr(0, text.find_last_not_of(" \t") + 1);
            if (word.size() < 4 || !std::all_of(word.begin(), word.end(), is_ascii_letter) ||
                keyword_section(std::string(word).c_str()) != CardSection::none) {
                return;
            }
            const std::string lower = ascii_lowered(word.substr(0, 4));
            if (keyword_section(lower.c_str()) != CardSection::none) {
                findings.add(line, 1, Severity::error, "check.keyword_case", lower);
            }
        });
}

// "OFF": only the three letters "off" in lower case turn the symbols off.
void symbols_switch_in_capitals(const DeckReading& deck, Findings& findings) {
    each_line(
        deck,
        [](const ReadPiece& piece) {
            return piece.use == PieceUse::kept && piece.section == CardSection::code;
        },
        [&](std::size_t line, std::string_view text) {
            if (text.size() < 3 || text.starts_with("off")) {
                return;
            }
            if (ascii_lowered(text.substr(0, 3)) == "off") {
                findings.add(line, 1, Severity::warning, "check.symbols_switch_case");
            }
        });
}

// A full-width comma "，" between phrases, and a full-width slash "／" before a digit, as a
// line-break mark: the game knows only the ASCII ones, and shows these as they are.
void full_width_marks(const DeckReading& deck, Findings& findings) {
    each_line(
        deck,
        [](const ReadPiece& piece) {
            return piece.use == PieceUse::kept && piece.section == CardSection::card;
        },
        [&](std::size_t line, std::string_view text) {
            bool comma_told = false;
            bool slash_told = false;
            std::size_t column = 0;
            for (const SjisChar c : SjisChars(text)) {
                ++column;
                const std::string_view after = text.substr(c.offset + c.bytes.size());
                if (c.bytes == FULL_WIDTH_COMMA && !comma_told) {
                    comma_told = true;
                    findings.add(line, column, Severity::warning, "check.full_width_comma");
                } else if (c.bytes == FULL_WIDTH_SLASH && !slash_told && begins_with_digit(after)) {
                    slash_told = true;
                    findings.add(line, column, Severity::warning, "check.full_width_slash");
                }
            }
        });
}

// A card written with 「、」 between its phrases: one without an ASCII comma is one phrase to the
// game.  In a card with ASCII commas a 「、」 is taken for its phrase's own.
void ideographic_commas_between_phrases(const DeckReading& deck, Findings& findings) {
    each_line(
        deck,
        [](const ReadPiece& piece) {
            return piece.use == PieceUse::kept && piece.section == CardSection::card;
        },
        [&](std::size_t line, std::string_view text) {
            if (text.find(',') != std::string_view::npos) {  // no trail byte is a comma
                return;
            }
            std::size_t column = 0;
            for (const SjisChar c : SjisChars(text)) {
                ++column;
                if (c.bytes == IDEOGRAPHIC_COMMA) {
                    findings.add(line, column, Severity::warning, "check.ideographic_comma");
                    return;
                }
            }
        });
}

// The first piece of each kind that had no room, and how many more followed it.
void left_out(const DeckReading& deck, Findings& findings, PieceUse use, CardSection section,
              const std::string& what) {
    const ReadPiece* first = nullptr;
    std::size_t more = 0;
    for (const ReadPiece& piece : deck.pieces) {
        if (piece.use == use && (section == CardSection::none || piece.section == section)) {
            if (first == nullptr) {
                first = &piece;
            } else {
                ++more;
            }
        }
    }
    if (first == nullptr) {
        return;
    }
    if (more == 0) {
        findings.add(first->line, 0, Severity::error, "check.left_out", what);
    } else {
        findings.add(first->line, 0, Severity::error, "check.left_out_with_more", what,
                     grouped(more));
    }
}

void cards_the_deck_has_no_room_for(const DeckReading& deck, Findings& findings) {
    left_out(deck, findings, PieceUse::table_full, CardSection::card,
             findings.words("check.deck_full", grouped(DECK_CAPACITY)));
}

void connectors_the_list_has_no_room_for(const DeckReading& deck, Findings& findings) {
    left_out(deck, findings, PieceUse::table_full, CardSection::conj,
             findings.words("check.connectors_full", std::to_string(CONNECTOR_CAPACITY)));
}

void lines_the_pool_has_no_room_for(const DeckReading& deck, Findings& findings) {
    left_out(deck, findings, PieceUse::pool_full, CardSection::none,
             findings.words("check.text_pool_full", grouped(TEXT_POOL_SIZE)));
}

// The first of a kind of faulty byte in a line, and how many the line has.
struct ByteFault {
    std::size_t column = 0;
    std::size_t count = 0;
    std::string message;
};

std::string control_byte_message(const Findings& findings, unsigned char byte) {
    return byte == 0 ? findings.words("check.nul_byte")
                     : findings.words("check.control_byte", hex_byte(byte));
}

// Why a character is none of Shift-JIS.
std::string no_character_message(const Findings& findings, const SjisChar& c) {
    const unsigned char byte = c.first();
    if (c.is_pair()) {
        return findings.words("check.no_character_pair",
                              hex_byte(byte) + " " + hex_byte(c.second()));
    }
    if (c.is_lone_lead()) {
        return findings.words("check.lead_byte_alone", hex_byte(byte));
    }
    return findings.words("check.no_character_byte", hex_byte(byte));
}

// Control bytes, and bytes that are no Shift-JIS character, in a line the game shows.
void bytes_the_screen_cannot_show(const DeckReading& deck, Findings& findings) {
    for (const std::size_t line : deck.shown_lines) {
        const std::string_view text = deck.lines.text(line);
        ByteFault control;
        ByteFault invalid;
        std::size_t column = 0;
        for (const SjisChar c : SjisChars(text)) {
            ++column;
            const unsigned char byte = c.first();
            if (byte < 0x20 || byte == 0x7F) {
                if (control.count++ == 0) {
                    control = {column, 1, control_byte_message(findings, byte)};
                }
                continue;
            }
            if (sjis_code_to_unicode(c.code()) == 0 && invalid.count++ == 0) {
                invalid = {column, 1, no_character_message(findings, c)};
            }
        }
        for (const ByteFault* fault : {&control, &invalid}) {
            if (fault->count == 1) {
                findings.add_message(line, fault->column, Severity::error, fault->message);
            } else if (fault->count > 1) {
                findings.add(line, fault->column, Severity::error, "check.more_in_line",
                             fault->message, grouped(fault->count - 1));
            }
        }
    }
}

void characters_without_a_code(const DeckReading& deck, Findings& findings) {
    for (const UnmappedChar& c : deck.unmapped) {
        if (std::find(deck.shown_lines.begin(), deck.shown_lines.end(), c.line) !=
            deck.shown_lines.end()) {
            findings.add(c.line, c.column, Severity::error, "check.no_shift_jis_code",
                         code_point_label(c.code_point));
        }
    }
}

constexpr DeckRule RULES[] = {
    {split_lines},
    {keywords_read_as_content},
    {keywords_in_capitals},
    {symbols_switch_in_capitals},
    {full_width_marks},
    {ideographic_commas_between_phrases},
    {cards_the_deck_has_no_room_for},
    {connectors_the_list_has_no_room_for},
    {lines_the_pool_has_no_room_for},
    {bytes_the_screen_cannot_show},
    {characters_without_a_code},
};

}  // namespace

std::span<const DeckRule> deck_line_rules() {
    return RULES;
}

}  // namespace nuerata
