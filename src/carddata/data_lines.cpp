/*
 * Turns a stream of raw bytes into terminated pieces of text, one per call. read_line takes its
 * bytes from next_byte, which counts them against the limit and blanks control bytes, and joins
 * lead and trail bytes into whole characters. Both share ahead_, which carries an unplaced byte
 * over to the next read.
 */
#include "carddata/data_lines.hpp"

#include "text/sjis.hpp"

namespace nuerata {

namespace {

bool is_control(int byte) {
    return (byte < 0x20 || byte == 0x7F) && byte != '\n';
}

}  // namespace

DataLineReader::DataLineReader(std::string_view text)
    : read_char_([text, at = std::size_t{0}]() mutable {
          return at < text.size() ? static_cast<unsigned char>(text[at++]) : TEXT_EOF;
      }) {}

int DataLineReader::next_byte() {
    if (ahead_ != TEXT_EOF) {
        const int byte = ahead_;
        ahead_ = TEXT_EOF;
        return byte;
    }
    // A held byte is returned before this test, since it was counted when first read.
    if (bytes_read_ >= DATA_READ_LIMIT) {
        return TEXT_EOF;
    }
    const int byte = read_char_();
    if (byte == TEXT_EOF) {
        return TEXT_EOF;
    }
    ++bytes_read_;
    return is_control(byte) ? ' ' : byte;
}

bool DataLineReader::read_line(char* buffer, int size) {
    // A two-byte character and the terminator need three bytes; with fewer, its lead byte would be
    // held back again and again.
    if (size < 3) {
        return false;
    }
    const int room = size - 1;
    int length = 0;
    bool began = false;
    while (length < room) {
        const int byte = next_byte();
        if (byte == TEXT_EOF) {
            break;
        }
        began = true;
        if (!is_lead_byte(static_cast<unsigned char>(byte))) {
            buffer[length++] = static_cast<char>(byte);
            if (byte == '\n') {
                break;
            }
            continue;
        }
        // With size 20, room is 19: a lead byte arriving after 18 bytes waits, and the piece ends
        // at 18.
        if (length + 2 > room) {
            ahead_ = byte;  // the character begins the next piece
            break;
        }
        const int second = next_byte();
        if (second != TEXT_EOF && is_trail_byte(static_cast<unsigned char>(second))) {
            buffer[length++] = static_cast<char>(byte);
            buffer[length++] = static_cast<char>(second);
        } else {
            ahead_ = second;  // the lead byte is dropped; the byte after it goes on alone
        }
    }
    if (!began) {
        return false;
    }
    buffer[length] = '\0';
    return true;
}

}  // namespace nuerata
