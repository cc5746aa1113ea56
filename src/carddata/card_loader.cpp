#include "carddata/card_loader.hpp"

#include <algorithm>
#include <cstring>

#include "carddata/data_lines.hpp"
#include "pc98/machine.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {

namespace {

using Section = CardSection;

// The section a keyword line opens, or none for any other line.
Section keyword_of(const char* line) {
    static constexpr struct {
        const char* keyword;
        Section section;
    } keywords[] = {{"genr", Section::genr},
                    {"draw", Section::draw},
                    {"code", Section::code},
                    {"conj", Section::conj},
                    {"card", Section::card}};
    for (const auto& k : keywords) {
        if (std::strncmp(line, k.keyword, 4) == 0) {
            return k.section;
        }
    }
    return Section::none;
}

void store_genre(const char* line) {
    std::size_t length = std::strlen(line);
    const bool has_newline = length > 0 && line[length - 1] == '\n';
    if (has_newline) {
        --length;
    }
    const std::size_t room = GENRE_FIELD_SIZE - 1 - (has_newline ? 1 : 0);
    const std::size_t kept = whole_chars_length(line, std::min(length, room));
    char* field = GameSettings.genre_name;
    std::memcpy(field, line, kept);
    std::size_t end = kept;
    if (has_newline) {
        field[end++] = '\n';
    }
    field[end] = '\0';
}

// Whether the text pool has room for `bytes` more bytes at `cursor`.
bool pool_has_room(const char* cursor, std::size_t bytes) {
    return TextPool.bytes != nullptr && cursor >= TextPool.bytes && cursor <= TextPool.end() &&
           static_cast<std::size_t>(TextPool.end() - cursor) >= bytes;
}

char* store_connector(char* cursor, const char* line, PieceUse& use) {
    if (ConnectorList.connector_count >= CONNECTOR_CAPACITY) {
        use = PieceUse::table_full;
        return cursor;
    }
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') {
        --length;
    }
    if (!pool_has_room(cursor, length + 1)) {
        use = PieceUse::pool_full;
        return cursor;
    }
    std::memcpy(cursor, line, length);
    cursor[length] = '\0';
    ConnectorList.connector_texts[ConnectorList.connector_count++] = cursor;
    return cursor + length + 1;
}

// Whether a card line holds a phrase: anything but commas before its newline.
bool has_phrase(const char* line) {
    for (const char* p = line; *p != '\0' && *p != '\n'; ++p) {
        if (*p != ',') {
            return true;
        }
    }
    return false;
}

// Cards are stored with their newline and the cursor is left on the terminating NUL, so the
// next stored text begins there; a card is read up to its first newline.  A line without a
// phrase is stored too but is no card: it may be the newline that ends the piece before it.
char* store_card(char* cursor, const char* line, PieceUse& use) {
    if (Deck.deck_count >= DECK_CAPACITY) {
        use = PieceUse::table_full;
        return cursor;
    }
    const std::size_t length = std::strlen(line);
    if (!pool_has_room(cursor, length + 1)) {
        use = PieceUse::pool_full;
        return cursor;
    }
    std::memcpy(cursor, line, length + 1);
    if (has_phrase(line)) {
        Deck.deck_cards[Deck.deck_count++] = cursor;
        write_header_number(CARDS_ALL_FIELD_COLUMN, Deck.deck_count);
    } else {
        use = PieceUse::no_card;
    }
    return cursor + length;
}

bool read_piece(DataLineReader& lines, char* line, LoadListener* listener) {
    if (!lines.read_line(line, DATA_LINE_SIZE)) {
        return false;
    }
    if (listener != nullptr) {
        listener->piece_read(line);
    }
    return true;
}

// Stores the content piece `line` of `section`, or tells in `use` why it is not stored; a
// section of one line ends with it.
char* take_piece(char* cursor, Section& section, const char* line, PieceUse& use) {
    switch (section) {
        case Section::genr:
            store_genre(line);
            section = Section::none;
            break;
        case Section::draw:
            GameSettings.deal_size = decimal_value(line);
            section = Section::none;
            break;
        case Section::code:
            GameSettings.symbols_enabled = std::strncmp(line, "off", 3) == 0 ? 0 : 1;
            section = Section::none;
            break;
        case Section::conj:
            cursor = store_connector(cursor, line, use);
            break;
        case Section::card:
            cursor = store_card(cursor, line, use);
            break;
        case Section::none:
            break;
    }
    return cursor;
}

void tell(LoadListener* listener, Section section, PieceUse use) {
    if (listener != nullptr) {
        listener->piece_used(section, use);
    }
}

}  // namespace

CardSection keyword_section(const char* line) {
    return keyword_of(line);
}

int16_t decimal_value(const char* line) {
    const char* p = line;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = std::min(value * 10 + (*p - '0'), 100000L);
    }
    value = negative ? -value : value;
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

char* load_card_data(char* cursor, TextFile& stream, LoadMode mode, LoadListener* listener) {
    Section section = Section::none;
    DataLineReader lines(stream);
    char line[DATA_LINE_SIZE];
    while (read_piece(lines, line, listener)) {
        const Section keyword = keyword_of(line);
        if (keyword != Section::none) {
            tell(listener, keyword, PieceUse::keyword);
            if (mode == LoadMode::cards_only && keyword != Section::card) {
                section = Section::none;
                continue;
            }
            if (!read_piece(lines, line, listener)) {
                break;
            }
            section = keyword;
        }
        const Section handled_in = section;
        PieceUse use = section == Section::none ? PieceUse::ignored : PieceUse::kept;
        // A full pool ends nothing: a shorter card can still fit what is left, and a later
        // section can still set the deal size or the symbols, so the file is read to its end.
        cursor = take_piece(cursor, section, line, use);
        tell(listener, handled_in, use);
    }
    GameSettings.deal_size = std::clamp(GameSettings.deal_size, MIN_DEAL_SIZE, MAX_DEAL_SIZE);
    return cursor;
}

}  // namespace nuerata
