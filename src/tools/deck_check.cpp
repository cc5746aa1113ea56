#include "tools/deck_check.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "carddata/card_loader.hpp"
#include "carddata/data_file.hpp"
#include "carddata/data_file_chooser.hpp"
#include "carddata/data_lines.hpp"
#include "game/dealing.hpp"
#include "game/game_driver.hpp"
#include "game/work_composition.hpp"
#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "pc98/text_file.hpp"
#include "screen/card_boxes.hpp"
#include "screen/connector_panel.hpp"
#include "screen/frames.hpp"
#include "tables/tables.hpp"
#include "text/ascii_case.hpp"
#include "text/line_break_mark.hpp"
#include "text/sjis_chars.hpp"
#include "text/sjis_to_utf8.hpp"
#include "text/utf8.hpp"
#include "text/utf8_to_sjis.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

namespace {

std::string hex_byte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The full-width comma and slash in Shift-JIS.
constexpr std::string_view FULL_WIDTH_COMMA = "\x81\x43";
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

std::string quoted(std::string_view sjis) {
    return "「" + utf8_from_sjis(sjis, EVERY_FAULT_AS_GETA) + "」";
}

// The column (in characters, from 1) of byte `offset` of a line.
std::size_t column_of(std::string_view line, std::size_t offset, bool utf8) {
    if (!utf8) {
        return 1 + sjis_char_count(line.substr(0, offset));
    }
    std::size_t column = 1;
    for (std::size_t at = 0; at < offset && at < line.size(); ++column) {
        const Utf8Char c = decode_utf8(line.substr(at));
        at += c.length > 0 ? c.length : 1;
    }
    return column;
}

// The lines of a text, numbered from 1.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {
        starts_.push_back(0);
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1)) {
            starts_.push_back(at + 1);
        }
    }
    std::size_t line_of(std::size_t offset) const {
        return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                        starts_.begin());
    }
    // The line's bytes without its newline.
    std::string_view text(std::size_t line) const {
        const std::size_t start = starts_[line - 1];
        const std::size_t end = line < starts_.size() ? starts_[line] - 1 : text_.size();
        return text_.substr(start, end - start);
    }
    std::size_t start(std::size_t line) const { return starts_[line - 1]; }

  private:
    std::string_view text_;
    std::vector<std::size_t> starts_;
};

struct Piece {
    std::size_t line;
    CardSection section = CardSection::none;
    PieceUse use = PieceUse::ignored;
    bool after_keyword = false;  // the content line right after a keyword line
};

// What the loader did with each piece of the file, and the line each piece came from.  A piece
// is what the loader reads as a line: a line, or up to 119 bytes of a longer one.  A reader of
// its own over the same text cuts the same pieces and tells where each one ends.
class LoadRecorder : public LoadListener {
  public:
    LoadRecorder(std::string_view text, const Lines& lines)
        : pieces_of_text_(text), lines_(lines) {}

    void piece_read(const char*) override {
        pieces_.push_back({lines_.line_of(offset_)});
        pieces_.back().after_keyword = keyword_just_read_;
        keyword_just_read_ = false;
        char piece[DATA_LINE_SIZE];
        pieces_of_text_.read_line(piece, DATA_LINE_SIZE);
        offset_ = pieces_of_text_.bytes_taken();
    }
    void piece_used(CardSection section, PieceUse use) override {
        pieces_.back().section = section;
        pieces_.back().use = use;
        keyword_just_read_ = use == PieceUse::keyword;
    }

    const std::vector<Piece>& pieces() const { return pieces_; }

  private:
    DataLineReader pieces_of_text_;
    const Lines& lines_;
    std::size_t offset_ = 0;
    bool keyword_just_read_ = false;
    std::vector<Piece> pieces_;
};

// A message in the two languages a finding is told in.
struct Words {
    std::string english;
    std::string japanese;
};

Words content_name(CardSection section) {
    switch (section) {
        case CardSection::genr:
            return {"the genre", "ジャンル"};
        case CardSection::draw:
            return {"the deal size", "配る枚数"};
        case CardSection::code:
            return {"the symbols switch", "記号の切り替え"};
        case CardSection::conj:
            return {"a connector", "つなぎ"};
        case CardSection::card:
            return {"a card", "カード"};
        case CardSection::none:
            break;
    }
    return {"content", "中身"};
}

bool is_shown_section(CardSection section) {
    return section == CardSection::genr || section == CardSection::conj ||
           section == CardSection::card;
}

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

class Checker {
  public:
    Checker(Directory& directory, std::string name, FilePrefix raw)
        : directory_(directory),
          name_(std::move(name)),
          raw_(std::move(raw.bytes)),
          raw_cut_(raw.cut) {}

    std::vector<Finding> run() {
        SilentSound silent;
        run_headless(directory_, silent, [this] {
            check_file();
            return 0;
        });
        return std::move(findings_);
    }

  private:
    // On the headless machine the game's loader reads the file on.
    void check_file() {
        reset_tables();
        DataFileEncoding encoding = DataFileEncoding::shift_jis;
        std::unique_ptr<TextFile> file = open_data_file(name_, &encoding);
        utf8_ = encoding == DataFileEncoding::utf8;
        const std::string_view read_part = before_end_mark(raw_);
        const std::string sjis =
            utf8_ ? sjis_from_utf8(read_part, &unmapped_) : std::string(read_part);
        text_ = as_text_mode_reads(sjis);
        const Lines lines(text_);
        LoadRecorder recorder(text_, lines);
        if (file) {
            load_card_data(obtain_text_pool(), *file, LoadMode::full, &recorder);
            file->close();
        }
        card_lines_ = kept_lines(recorder.pieces(), CardSection::card);
        connector_lines_ = kept_lines(recorder.pieces(), CardSection::conj);
        if (!check_encoding_of_the_file(read_part)) {
            check_name();
            reset_tables();
            return;
        }
        check_end_mark();
        check_read_limit(lines);
        check_name();
        check_pieces(recorder.pieces(), lines);
        check_settings(recorder.pieces(), lines);
        check_connectors();
        check_cards();
        reset_tables();
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
    }

    void add(std::size_t line, std::size_t column, Severity severity, std::string english,
             std::string japanese) {
        findings_.push_back({line, column, severity, std::move(english), std::move(japanese)});
    }

    // A file meant as UTF-8 that the game reads as Shift-JIS is all garbled: that is the one
    // finding worth telling.  False when the file is such a one.
    bool check_encoding_of_the_file(std::string_view read_part) {
        if (utf8_) {
            return true;
        }
        if (raw_.size() > DATA_READ_LIMIT && is_utf8_text(read_part)) {
            add(0, 0, Severity::error,
                "the file is larger than " + grouped(DATA_READ_LIMIT) +
                    " bytes, so it is read as Shift-JIS, not as UTF-8",
                "ファイルが " + grouped(DATA_READ_LIMIT) +
                    " バイトより大きいので、UTF-8 ではなく Shift-JIS として読まれます");
            return false;
        }
        const Utf8Census census = utf8_census(read_part);
        if (census.invalid_bytes == 0 || census.multibyte_chars <= census.invalid_bytes) {
            return true;
        }
        const Lines raw_lines(read_part);
        const std::size_t line = raw_lines.line_of(census.first_invalid);
        const std::size_t in_line = census.first_invalid - raw_lines.start(line);
        const std::string byte =
            hex_byte(static_cast<unsigned char>(read_part[census.first_invalid]));
        add(line, column_of(raw_lines.text(line), in_line, true), Severity::error,
            "byte " + byte +
                " is not UTF-8, so the whole file is read as Shift-JIS and its text comes out "
                "garbled (文字化け)",
            "バイト " + byte +
                " は UTF-8 ではないので、ファイル全体が Shift-JIS として読まれ、文字化けします");
        return false;
    }

    void check_end_mark() {
        const std::size_t mark = raw_.find(CTRL_Z);
        if (mark == std::string::npos ||
            (!raw_cut_ &&
             raw_.find_first_not_of(std::string_view("\x1A\r\n \t"), mark) == std::string::npos)) {
            return;
        }
        const Lines raw_lines(raw_);
        const std::size_t line = raw_lines.line_of(mark);
        add(line, column_of(raw_lines.text(line), mark - raw_lines.start(line), utf8_),
            Severity::error, "an end-of-file mark (Ctrl-Z): the game reads nothing after it",
            "ファイルの終わりの印 (Ctrl-Z) です：ゲームはこの後を何も読みません");
    }

    void check_read_limit(const Lines& lines) {
        if (text_.size() <= DATA_READ_LIMIT) {
            return;
        }
        add(lines.line_of(DATA_READ_LIMIT), 0, Severity::error,
            "the game reads the first " + grouped(DATA_READ_LIMIT) +
                " bytes of a file, which end in this line: it reads nothing after them" +
                (raw_cut_ ? ", and the check stopped reading after " + grouped(raw_.size()) +
                                " bytes of the file"
                          : std::string()),
            "ゲームが読むのはファイルの最初の " + grouped(DATA_READ_LIMIT) +
                " バイトで、この行で終わります：この後は何も読みません" +
                (raw_cut_ ? "（検査はファイルの " + grouped(raw_.size()) +
                                " バイトで読むのをやめました）"
                          : std::string()));
    }

    void check_name() {
        const std::optional<std::string> shown = shown_file_name(name_);
        if (!shown) {
            add(0, 0, Severity::error,
                "the file list cannot show this name, which is neither UTF-8 nor Shift-JIS or "
                "holds a control character: this file is never listed",
                "ファイル一覧はこの名前を表示できません（UTF-8 でも Shift-JIS でもないか、制御文字"
                "を含みます）：このファイルは一覧に出ません");
        } else if (shown->size() > CHOOSER_NAME_COLUMNS) {
            const std::string name = utf8_from_sjis(*shown, EVERY_FAULT_AS_GETA);
            add(0, 0, Severity::warning,
                "the file list shows " + std::to_string(CHOOSER_NAME_COLUMNS) +
                    " columns of a file name (a full-width character takes two), and \"" + name +
                    "\" takes " + std::to_string(shown->size()),
                "ファイル一覧に出るのはファイル名の半角 " + std::to_string(CHOOSER_NAME_COLUMNS) +
                    " 文字分までで、「" + name + "」は半角 " + std::to_string(shown->size()) +
                    " 文字分です");
        }
    }

    // What the loader did line by line: lines split in two, lines left out, keyword lines read
    // as content, and the bytes of every line the game shows.
    void check_pieces(const std::vector<Piece>& pieces, const Lines& lines) {
        std::vector<std::size_t> shown_lines;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            const bool line_starts = i == 0 || pieces[i - 1].line != piece.line;
            if (piece.use == PieceUse::kept && is_shown_section(piece.section) &&
                (shown_lines.empty() || shown_lines.back() != piece.line)) {
                shown_lines.push_back(piece.line);
            }
            if (line_starts && i + 1 < pieces.size() && pieces[i + 1].line == piece.line &&
                (piece.section == CardSection::card || piece.section == CardSection::conj)) {
                split_lines_.push_back(piece.line);
                const std::string bytes = std::to_string(lines.text(piece.line).size());
                const std::string most = std::to_string(DATA_LINE_SIZE - 1);
                const bool card = piece.section == CardSection::card;
                add(piece.line, 0, Severity::error,
                    "this line has " + bytes +
                        " bytes in Shift-JIS, and the game reads lines of at most " + most +
                        " with the line end: it becomes two " + (card ? "cards" : "connectors"),
                    "この行は Shift-JIS で " + bytes + " バイトあり、ゲームは行末を含めて " + most +
                        " バイトまでを一行として読みます：" + (card ? "カード" : "つなぎ") +
                        "が二つになります");
            }
            if (piece.after_keyword &&
                keyword_section(std::string(lines.text(piece.line)).c_str()) != CardSection::none) {
                const std::string keyword(lines.text(piece.line).substr(0, 4));
                add(piece.line, 0, Severity::warning,
                    "\"" + keyword + "\" right after a keyword line is read as " +
                        content_name(piece.section).english +
                        ", not as a keyword: the line after a keyword line is always its "
                        "section's content",
                    "キーワードの行のすぐ後の「" + keyword + "」はキーワードではなく" +
                        content_name(piece.section).japanese +
                        "として読まれます：キーワードの行の次の行は、いつもその区分の中身です");
            }
        }
        check_newcomer_slips(pieces, lines);
        check_left_out(pieces, PieceUse::table_full, CardSection::card,
                       {"the deck holds " + grouped(DECK_CAPACITY) + " cards: this card",
                        "山札に入るカードは " + grouped(DECK_CAPACITY) + " 枚です：このカード"});
        check_left_out(pieces, PieceUse::table_full, CardSection::conj,
                       {"the connector list holds " + std::to_string(CONNECTOR_CAPACITY) +
                            " connectors: this one",
                        "つなぎの一覧に入るのは " + std::to_string(CONNECTOR_CAPACITY) +
                            " 個です：このつなぎ"});
        check_left_out(pieces, PieceUse::pool_full, CardSection::none,
                       {"the text pool of " + grouped(TEXT_POOL_SIZE) + " bytes is full: this line",
                        grouped(TEXT_POOL_SIZE) + " バイトの文字置き場がいっぱいです：この行"});
        for (const std::size_t line : shown_lines) {
            check_bytes(line, lines.text(line));
        }
        for (const UnmappedChar& c : unmapped_) {
            if (std::find(shown_lines.begin(), shown_lines.end(), c.line) == shown_lines.end()) {
                continue;
            }
            add(c.line, c.column, Severity::error,
                code_point_label(c.code_point) + " has no Shift-JIS code: the game shows 〓",
                code_point_label(c.code_point) +
                    " には Shift-JIS の符号がありません：ゲームは〓と"
                    "表示します");
        }
    }

    // Slips of an author new to the format that the game takes without a word: a keyword in
    // capitals, a symbols switch in capitals, a full-width mark where the ASCII one is meant.
    void check_newcomer_slips(const std::vector<Piece>& pieces, const Lines& lines) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            if (i > 0 && pieces[i - 1].line == piece.line) {
                continue;
            }
            const std::string_view text = lines.text(piece.line);
            if (piece.use != PieceUse::keyword) {
                check_keyword_case(piece.line, text);
            }
            if (piece.use == PieceUse::kept && piece.section == CardSection::code) {
                check_symbols_switch_case(piece.line, text);
            }
            if (piece.use == PieceUse::kept && piece.section == CardSection::card) {
                check_full_width_marks(piece.line, text);
            }
        }
    }

    // "Card" or "CONJ" alone on a line: the loader compares keywords byte for byte, so the line
    // is read as content, or left out outside any section, and so are the lines after it.
    void check_keyword_case(std::size_t line, std::string_view text) {
        const std::string_view word = text.substr(0, text.find_last_not_of(" \t") + 1);
        if (word.size() < 4 || !std::all_of(word.begin(), word.end(), is_ascii_letter) ||
            keyword_section(std::string(word).c_str()) != CardSection::none) {
            return;
        }
        const std::string lower = ascii_lowered(word.substr(0, 4));
        if (keyword_section(lower.c_str()) == CardSection::none) {
            return;
        }
        add(line, 1, Severity::error, "unknown keyword, did you mean `" + lower + "`?",
            "キーワードではありません。`" + lower + "` のことですか？");
    }

    // "OFF": only the three letters "off" in lower case turn the symbols off.
    void check_symbols_switch_case(std::size_t line, std::string_view text) {
        if (text.size() < 3 || text.starts_with("off")) {
            return;
        }
        if (ascii_lowered(text.substr(0, 3)) == "off") {
            add(line, 1, Severity::warning,
                "symbols stay on: only `off` in lower case turns them off",
                "記号は使えるままです：記号を使えなくするのは小文字の `off` だけです");
        }
    }

    // A full-width comma "，" between phrases, and a full-width slash "／" before a digit, as a
    // line-break mark: the game knows only the ASCII ones, and shows these as they are.
    void check_full_width_marks(std::size_t line, std::string_view text) {
        bool comma_told = false;
        bool slash_told = false;
        std::size_t column = 0;
        for (const SjisChar c : SjisChars(text)) {
            ++column;
            const std::string_view after = text.substr(c.offset + c.bytes.size());
            if (c.bytes == FULL_WIDTH_COMMA && !comma_told) {
                comma_told = true;
                add(line, column, Severity::warning,
                    "a full-width comma 「，」 separates no phrases: the separator is the ASCII "
                    "comma \",\"",
                    "全角のカンマ「，」は句を区切りません：区切りは半角のカンマ「,」です");
            } else if (c.bytes == FULL_WIDTH_SLASH && !slash_told && begins_with_digit(after)) {
                slash_told = true;
                add(line, column, Severity::warning,
                    "a full-width slash 「／」 is no line-break mark: the mark is the ASCII "
                    "\"/\" and a digit",
                    "全角のスラッシュ「／」は改行の印になりません：改行の印は半角の「/"
                    "」と数字です");
            }
        }
    }

    // The first piece of each kind that had no room, and how many more followed it.
    void check_left_out(const std::vector<Piece>& pieces, PieceUse use, CardSection section,
                        const Words& what) {
        const Piece* first = nullptr;
        std::size_t more = 0;
        for (const Piece& piece : pieces) {
            if (piece.use == use && (section == CardSection::none || piece.section == section)) {
                if (first == nullptr) {
                    first = &piece;
                } else {
                    ++more;
                }
            }
        }
        if (first != nullptr) {
            add(first->line, 0, Severity::error,
                what.english + (more == 0 ? " is left out"
                                          : " and the " + grouped(more) + " after it are left out"),
                what.japanese + (more == 0 ? "は入りません"
                                           : "と、その後の " + grouped(more) + " 個は入りません"));
        }
    }

    // Control bytes, and bytes that are no Shift-JIS character, in a line the game shows.
    void check_bytes(std::size_t line, std::string_view text) {
        struct Fault {
            std::size_t column = 0;
            std::size_t count = 0;
            Words message;
        } control, invalid;
        std::size_t column = 0;
        for (const SjisChar c : SjisChars(text)) {
            ++column;
            const unsigned char byte = c.first();
            if (byte < 0x20 || byte == 0x7F) {
                if (control.count++ == 0) {
                    control = {column, 1,
                               byte == 0 ? Words{"a NUL byte, which the game reads as a blank",
                                                 "NUL バイトです：ゲームは空白として読みます"}
                                         : Words{"control byte " + hex_byte(byte) +
                                                     ", which the game reads as a blank",
                                                 "制御バイト " + hex_byte(byte) +
                                                     " です：ゲームは空白として読みます"}};
                }
                continue;
            }
            if (sjis_code_to_unicode(c.code()) == 0 && invalid.count++ == 0) {
                Words message;
                if (c.is_pair()) {
                    const std::string pair = hex_byte(byte) + " " + hex_byte(c.second());
                    message = {"bytes " + pair + " are no Shift-JIS character",
                               "バイト " + pair + " は Shift-JIS の文字ではありません"};
                } else if (c.is_lone_lead()) {
                    message = {"byte " + hex_byte(byte) +
                                   " begins a Shift-JIS character that has no second byte: the "
                                   "game leaves it out",
                               "バイト " + hex_byte(byte) +
                                   " は Shift-JIS の文字の始まりですが二つ目のバイトがありません："
                                   "ゲームはこれを読み落とします"};
                } else {
                    message = {"byte " + hex_byte(byte) + " is no Shift-JIS character",
                               "バイト " + hex_byte(byte) + " は Shift-JIS の文字ではありません"};
                }
                invalid = {column, 1, message};
            }
        }
        for (const Fault* fault : {&control, &invalid}) {
            if (fault->count > 0) {
                const std::string more = grouped(fault->count - 1);
                const bool many = fault->count > 1;
                add(line, fault->column, Severity::error,
                    fault->message.english + (many ? " (and " + more + " more in this line)" : ""),
                    fault->message.japanese + (many ? "（この行にほかに " + more + " 個）" : ""));
            }
        }
    }

    // The genre, the deal size, and what the game needs to deal a round at all.
    void check_settings(const std::vector<Piece>& pieces, const Lines& lines) {
        const Piece* genre_keyword = nullptr;
        const Piece* draw = nullptr;
        bool has_genre = false;
        for (const Piece& piece : pieces) {
            if (piece.section == CardSection::genr && piece.use == PieceUse::keyword &&
                genre_keyword == nullptr) {
                genre_keyword = &piece;
            }
            if (piece.section == CardSection::genr && piece.use == PieceUse::kept) {
                has_genre = true;
                check_genre(piece.line, lines.text(piece.line));
            }
            if (piece.section == CardSection::draw && piece.use == PieceUse::kept) {
                draw = &piece;
            }
        }
        if (genre_keyword == nullptr) {
            add(0, 0, Severity::error,
                "no genre (ジャンル) section \"genr\": the file list shows this file as "
                "カードデータではありません and it cannot be chosen",
                "ジャンルの区分「genr」がありません：ファイル一覧ではこのファイルが"
                "「カードデータではありません」と出て、選べません");
        } else if (!has_genre) {
            add(genre_keyword->line, 0, Severity::error,
                "the genre section \"genr\" ends the file: the genre is empty",
                "ジャンルの区分「genr」でファイルが終わっています：ジャンルが空です");
        } else if (pieces.front().section != CardSection::genr ||
                   pieces.front().use != PieceUse::keyword) {
            add(1, 0, Severity::warning,
                "the file does not begin with its genre section \"genr\": as the second file of "
                "a mixed game (混合) its second line is taken as its genre",
                "ファイルがジャンルの区分「genr」で始まっていません：混合の二つ目のファイルに"
                "すると、二行目がジャンルとして読まれます");
        }
        if (draw == nullptr) {
            add(0, 0, Severity::warning,
                "no deal size section \"draw\": the game deals " + std::to_string(MIN_DEAL_SIZE) +
                    " cards a round",
                "配る枚数の区分「draw」がありません：ゲームは一回に " +
                    std::to_string(MIN_DEAL_SIZE) + " 枚配ります");
        } else {
            const int16_t value = decimal_value(std::string(lines.text(draw->line)).c_str());
            if (value < MIN_DEAL_SIZE || value > MAX_DEAL_SIZE) {
                const std::string range =
                    std::to_string(MIN_DEAL_SIZE) + "-" + std::to_string(MAX_DEAL_SIZE);
                const std::string dealt = std::to_string(GameSettings.deal_size);
                add(draw->line, 0, Severity::error,
                    "deal size " + std::to_string(value) + " is outside " + range +
                        ": the game deals " + dealt + " cards a round",
                    "配る枚数 " + std::to_string(value) + " は " + range +
                        " の外です：ゲームは一回に " + dealt + " 枚配ります");
            }
        }
        if (Deck.deck_count < cards_for_a_round()) {
            const std::string count = grouped(static_cast<std::size_t>(Deck.deck_count));
            const std::string needed = std::to_string(cards_for_a_round());
            add(0, 0, Severity::error,
                count + " card" + (Deck.deck_count == 1 ? "" : "s") + ", and a round needs " +
                    needed + ": the game ends before the first deal",
                "カードが " + count + " 枚で、一回に " + needed +
                    " 枚要ります：ゲームは最初に配る前に終わります");
        }
        if (ConnectorList.connector_count == 0) {
            add(0, 0, Severity::warning,
                "no connectors (つなぎ): the phrases of a work cannot be joined",
                "つなぎがありません：作品の句をつなげません");
        }
    }

    void check_genre(std::size_t line, std::string_view genre) {
        const std::size_t width = genre.size();
        if (width > static_cast<std::size_t>(CHOOSER_GENRE_COLUMNS)) {
            add(line, 0, Severity::warning,
                "genre (ジャンル) " + quoted(genre) + " is " + std::to_string(width) +
                    " columns wide, and the header has " + std::to_string(HEADER_GENRE_COLUMNS) +
                    " and the file list " + std::to_string(CHOOSER_GENRE_COLUMNS),
                "ジャンル" + quoted(genre) + "は " + std::to_string(width) + " 桁あり、見出しは " +
                    std::to_string(HEADER_GENRE_COLUMNS) + " 桁、ファイル一覧は " +
                    std::to_string(CHOOSER_GENRE_COLUMNS) + " 桁です");
        } else if (width > static_cast<std::size_t>(HEADER_GENRE_COLUMNS)) {
            add(line, 0, Severity::warning,
                "genre (ジャンル) " + quoted(genre) + " is " + std::to_string(width) +
                    " columns wide, and the header has " + std::to_string(HEADER_GENRE_COLUMNS),
                "ジャンル" + quoted(genre) + "は " + std::to_string(width) + " 桁あり、見出しは " +
                    std::to_string(HEADER_GENRE_COLUMNS) + " 桁です");
        }
    }

    bool is_split(std::size_t line) const {
        return std::find(split_lines_.begin(), split_lines_.end(), line) != split_lines_.end();
    }

    // The lines of the pieces the tables kept in `section`, in their order there.
    static std::vector<std::size_t> kept_lines(const std::vector<Piece>& pieces,
                                               CardSection section) {
        std::vector<std::size_t> kept;
        for (const Piece& piece : pieces) {
            if (piece.section == section && piece.use == PieceUse::kept) {
                kept.push_back(piece.line);
            }
        }
        return kept;
    }

    void check_connectors() {
        for (int i = 0; i < ConnectorList.connector_count; ++i) {
            const std::size_t line = connector_lines_[static_cast<std::size_t>(i)];
            const std::string_view connector = ConnectorList.connector_texts[i];
            if (is_split(line)) {
                continue;
            }
            if (connector.empty()) {
                add(line, 0, Severity::warning,
                    "an empty line among the connectors is a connector that adds nothing",
                    "つなぎの間の空の行は、何も足さないつなぎになります");
            } else if (connector.size() > static_cast<std::size_t>(CONNECTOR_COLUMNS)) {
                const std::string width = std::to_string(connector.size());
                const std::string panel = std::to_string(CONNECTOR_COLUMNS);
                add(line, 0, Severity::warning,
                    "connector (つなぎ) " + quoted(connector) + " is " + width +
                        " columns wide, and the panel has " + panel +
                        ": the rest wraps onto the next row",
                    "つなぎ" + quoted(connector) + "は " + width + " 桁あり、一覧は " + panel +
                        " 桁です：残りは次の行に折り返します");
            }
        }
    }

    void check_cards() {
        const int room = phrase_columns();
        for (int i = 0; i < Deck.deck_count; ++i) {
            const std::size_t line = card_lines_[static_cast<std::size_t>(i)];
            if (!is_split(line)) {
                check_card(Deck.deck_cards[i], line, room);
            }
        }
    }

    void check_card(const char* card, std::size_t line, int room) {
        const std::string text(card, std::strcspn(card, "\n"));
        split_card(card, 0);
        const DealSlotRecord& slot = DealSlot[0];
        const std::size_t chars = sjis_char_count(text);
        if (chars > SPLIT_CHARS) {
            const std::size_t kept = first_chars(text, SPLIT_CHARS).size();
            add(line, 0, Severity::error,
                "the card has " + std::to_string(chars) + " characters, and the game reads the " +
                    "first " + std::to_string(SPLIT_CHARS) + ": " + quoted(text.substr(kept)) +
                    " is lost",
                "カードは " + std::to_string(chars) + " 文字あり、ゲームが読むのは最初の " +
                    std::to_string(SPLIT_CHARS) + " 文字です：" + quoted(text.substr(kept)) +
                    "は失われます");
        } else {
            check_phrases_kept(comma_fields(text), slot, line);
        }
        std::size_t rows = 0;
        for (int p = 0; p < slot.phrase_count; ++p) {
            rows += check_phrase(slot.phrases[p], line, room);
        }
        if (rows > static_cast<std::size_t>(CARD_TEXT_ROWS)) {
            add(line, 0, Severity::warning,
                "the card takes " + std::to_string(rows) +
                    " rows with its line-break marks, and the box has " +
                    std::to_string(CARD_TEXT_ROWS),
                "カードは改行の印を含めて " + std::to_string(rows) + " 行になり、枠は " +
                    std::to_string(CARD_TEXT_ROWS) + " 行です");
        }
    }

    void check_phrases_kept(const std::vector<std::string>& fields, const DealSlotRecord& slot,
                            std::size_t line) {
        const std::size_t kept = std::min<std::size_t>(fields.size(), PHRASES_PER_CARD);
        for (std::size_t p = 0; p < kept; ++p) {
            if (fields[p] == slot.phrases[p]) {
                continue;
            }
            const std::size_t chars = sjis_char_count(fields[p]);
            const std::string written = quoted(fields[p]);
            const std::string shown = quoted(slot.phrases[p]);
            if (chars > PHRASE_CHARS) {
                add(line, 0, Severity::error,
                    "phrase " + written + " has " + std::to_string(chars) +
                        " characters, and a card keeps " + std::to_string(PHRASE_CHARS) + ": " +
                        shown,
                    "句" + written + "は " + std::to_string(chars) +
                        " 文字あり、カードに残るのは " + std::to_string(PHRASE_CHARS) +
                        " 文字です：" + shown);
            } else {
                add(line, 0, Severity::error,
                    "phrase " + written + " comes out on the card as " + shown,
                    "句" + written + "はカードに" + shown + "と出ます");
            }
        }
        if (fields.size() > kept) {
            const std::size_t more = fields.size() - kept - 1;
            const std::string most = std::to_string(PHRASES_PER_CARD);
            add(line, 0, Severity::error,
                "a card holds " + most + " phrases: " + quoted(fields[kept]) +
                    (more == 0 ? " is dropped"
                               : " and the " + std::to_string(more) + " after it are dropped"),
                "カードに入る句は " + most + " つです：" + quoted(fields[kept]) +
                    (more == 0 ? "は落ちます"
                               : "と、その後の " + std::to_string(more) + " つは落ちます"));
        }
    }

    // Checks one phrase as the card and the work show it; returns the rows it takes on the card.
    std::size_t check_phrase(const char* phrase, std::size_t line, int room) {
        const PhraseLines lines = split_at_line_break(phrase);
        std::size_t width = lines.first_length;
        if (lines.continuation != nullptr) {
            width =
                std::max(width, static_cast<std::size_t>(lines.indent) + lines.continuation_length);
        }
        if (width > static_cast<std::size_t>(room)) {
            const bool whole_box = room == CARD_TEXT_COLUMNS;
            add(line, 0, Severity::warning,
                "phrase " + quoted(phrase) + " takes " + std::to_string(width) + " columns, and " +
                    (whole_box ? "the card box has " + std::to_string(room)
                               : "the card boxes, overlapping when 7 or 8 cards are dealt, show " +
                                     std::to_string(room)),
                "句" + quoted(phrase) + "は " + std::to_string(width) + " 桁あり、" +
                    (whole_box ? "カードの枠は " + std::to_string(room) + " 桁です"
                               : "7 枚か 8 枚配ると重なるカードの枠に見えるのは " +
                                     std::to_string(room) + " 桁です"));
        }
        if (lines.continuation == nullptr) {
            return 1;
        }
        const char* mark = lines.first + lines.first_length;
        if (!(mark[1] >= '0' && mark[1] <= '9')) {
            add(line, 0, Severity::warning,
                "\"/\" in " + quoted(phrase) +
                    " is not followed by a digit: a line-break mark is \"/\" and the digit of its "
                    "indent",
                quoted(phrase) +
                    "の「/」の後に数字がありません：改行の印は「/」と字下げの数字です");
        }
        const std::string_view continuation(lines.continuation, lines.continuation_length);
        if (sjis_char_count(continuation) > CONTINUATION_CHARS) {
            const std::string kept = std::to_string(CONTINUATION_CHARS);
            const std::string has = std::to_string(sjis_char_count(continuation));
            add(line, 0, Severity::error,
                "the work keeps " + kept + " characters after the line-break mark of " +
                    quoted(phrase) + ", which has " + has + " there",
                "作品に残るのは改行の印の後の " + kept + " 文字で、" + quoted(phrase) +
                    "はそこに " + has + " 文字あります");
        }
        return 2;
    }

    Directory& directory_;
    std::string name_;
    std::string raw_;
    bool raw_cut_;  // the file goes on past raw_, unread
    bool utf8_ = false;
    std::string text_;
    std::vector<UnmappedChar> unmapped_;
    std::vector<std::size_t> split_lines_;
    std::vector<std::size_t> card_lines_;
    std::vector<std::size_t> connector_lines_;
    std::vector<Finding> findings_;
};

}  // namespace

std::optional<std::vector<Finding>> check_card_file(Directory& directory, const std::string& name) {
    const std::unique_ptr<ByteFile> file = directory.open(name, FileAccess::read);
    if (!file) {
        return std::nullopt;
    }
    std::optional<FilePrefix> raw = read_prefix(*file, CHECK_READ_LIMIT);
    file->close();
    if (!raw) {
        return std::nullopt;
    }
    return Checker(directory, name, std::move(*raw)).run();
}

std::string format_finding(std::string_view file, const Finding& finding) {
    std::string text(file);
    if (finding.line > 0) {
        text += ":" + std::to_string(finding.line);
        if (finding.column > 0) {
            text += ":" + std::to_string(finding.column);
        }
    }
    text += finding.severity == Severity::error ? ": error: " : ": warning: ";
    return text + finding.message;
}

}  // namespace nuerata
