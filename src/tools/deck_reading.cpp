/*
 * Replays a card data file through the game's loader on a headless machine and keeps what happened
 * to each piece. The bytes are decoded here a second time into a text of the checker's own, and a
 * listener cuts that text in step with the loader to tie pieces to line numbers. The derived lists
 * are then built from those pieces, and the caller's function runs before the tables are emptied
 * again.
 */
#include "tools/deck_reading.hpp"

#include <algorithm>
#include <memory>

#include "carddata/data_file.hpp"
#include "carddata/data_lines.hpp"
#include "hosts/headless/headless_host.hpp"
#include "pc98/sound_driver.hpp"
#include "tables/tables.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// What the loader did with each piece of the file, and the line each piece came from.  A reader
// of its own over the same text cuts the same pieces and tells where each one ends.
class LoadRecorder : public LoadListener {
  public:
    // `lines` is held by reference and must outlive the recorder.
    LoadRecorder(std::string_view text, const TextLines& lines)
        : pieces_of_text_(text), lines_(lines) {}

    void piece_read(const char*) override {
        // `offset_` still marks where the last piece ended, which is where this one starts.
        pieces_.push_back({lines_.line_of(offset_)});
        pieces_.back().after_keyword = keyword_just_read_;
        keyword_just_read_ = false;
        char piece[DATA_LINE_SIZE];
        // The bytes read here are thrown away; the call only moves the offset on. It has to cut at
        // the loader's own size, or later pieces would be given wrong lines.
        pieces_of_text_.read_line(piece, DATA_LINE_SIZE);
        offset_ = pieces_of_text_.bytes_taken();
    }
    void piece_used(CardSection section, PieceUse use) override {
        // Fills in the entry `piece_read` pushed, so each use must be told after its piece was
        // read.
        pieces_.back().section = section;
        pieces_.back().use = use;
        keyword_just_read_ = use == PieceUse::keyword;
    }

    std::vector<ReadPiece> take_pieces() { return std::move(pieces_); }

  private:
    DataLineReader pieces_of_text_;
    const TextLines& lines_;
    std::size_t offset_ = 0;
    bool keyword_just_read_ = false;
    std::vector<ReadPiece> pieces_;
};

// A file meant as UTF-8 that the game reads as Shift-JIS: larger than it reads as UTF-8, or
// with more UTF-8 characters than bytes that are none.
Misreading misreading_of(const DeckReading& deck, std::size_t& first_invalid) {
    if (deck.utf8) {
        return Misreading::none;
    }
    if (deck.raw.size() > DATA_READ_LIMIT && is_utf8_text(deck.read_part)) {
        return Misreading::too_large;
    }
    const Utf8Census census = utf8_census(deck.read_part);
    // A tie counts as plain Shift-JIS: 5 multibyte characters against 2 bad bytes is a misreading,
    // 2 against 2 is not. `first_invalid` is written only when the function gets past this test.
    if (census.invalid_bytes == 0 || census.multibyte_chars <= census.invalid_bytes) {
        return Misreading::none;
    }
    first_invalid = census.first_invalid;
    return Misreading::invalid_byte;
}

bool is_shown_section(CardSection section) {
    return section == CardSection::genr || section == CardSection::conj ||
           section == CardSection::card;
}

// The lines of the pieces the tables kept in `section`, in their order there.
std::vector<std::size_t> kept_lines(const std::vector<ReadPiece>& pieces, CardSection section) {
    // A line kept as two pieces is listed twice, so positions here match the table entries.
    std::vector<std::size_t> kept;
    for (const ReadPiece& piece : pieces) {
        if (piece.section == section && piece.use == PieceUse::kept) {
            kept.push_back(piece.line);
        }
    }
    return kept;
}

void note_shown_and_split_lines(DeckReading& deck) {
    const std::vector<ReadPiece>& pieces = deck.pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ReadPiece& piece = pieces[i];
        // Pieces come in file order, so comparing with the last noted line is enough to list each
        // once.
        if (piece.use == PieceUse::kept && is_shown_section(piece.section) &&
            (deck.shown_lines.empty() || deck.shown_lines.back() != piece.line)) {
            deck.shown_lines.push_back(piece.line);
        }
        const bool line_starts = i == 0 || pieces[i - 1].line != piece.line;
        if (line_starts && i + 1 < pieces.size() && pieces[i + 1].line == piece.line &&
            (piece.section == CardSection::card || piece.section == CardSection::conj)) {
            deck.split_lines.push_back(piece.line);
        }
    }
}

// On the headless machine the game's loader reads the file on.
void load(DeckReading& deck) {
    DataFileEncoding encoding = DataFileEncoding::shift_jis;
    std::unique_ptr<TextFile> file = open_data_file(deck.name, &encoding);
    deck.utf8 = encoding == DataFileEncoding::utf8;
    deck.read_part = before_end_mark(deck.raw);
    const std::string sjis =
        deck.utf8 ? sjis_from_utf8(deck.read_part, &deck.unmapped) : std::string(deck.read_part);
    // `lines` views into `deck.text`, and the recorder uses both, so they are set in this order
    // and the text must not change afterwards.
    deck.text = as_text_mode_reads(sjis);
    deck.lines = TextLines(deck.text);
    LoadRecorder recorder(deck.text, deck.lines);
    // Without an open file nothing is loaded and the list of pieces stays empty.
    if (file) {
        load_card_data(obtain_text_pool(), *file, LoadMode::full, &recorder);
        file->close();
    }
    deck.pieces = recorder.take_pieces();
    deck.card_lines = kept_lines(deck.pieces, CardSection::card);
    deck.connector_lines = kept_lines(deck.pieces, CardSection::conj);
    deck.misreading = misreading_of(deck, deck.first_invalid_byte);
    note_shown_and_split_lines(deck);
}

}  // namespace

TextLines::TextLines(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        starts_.push_back(at + 1);
    }
}

std::size_t TextLines::line_of(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                    starts_.begin());
}

std::string_view TextLines::text(std::size_t line) const {
    // `line` must lie between 1 and the number of starts; 0 would wrap around.
    const std::size_t start = starts_[line - 1];
    const std::size_t end = line < starts_.size() ? starts_[line] - 1 : text_.size();
    return text_.substr(start, end - start);
}

bool DeckReading::is_split(std::size_t line) const {
    return std::find(split_lines.begin(), split_lines.end(), line) != split_lines.end();
}

void read_deck(Directory& directory, const std::string& name, FilePrefix raw,
               const std::function<void(const DeckReading&)>& look) {
    DeckReading deck;
    deck.name = name;
    deck.raw = std::move(raw.bytes);
    deck.raw_cut = raw.cut;
    SilentSound silent;
    run_headless(directory, silent, [&deck, &look] {
        // Emptied first so that counts left from earlier use cannot mix with this file's.
        reset_tables();
        load(deck);
        // `deck` is a local, so `look` must copy whatever it wants to keep after `read_deck`
        // returns.
        look(deck);
        reset_tables();
        return 0;
    });
}

}  // namespace nuerata
