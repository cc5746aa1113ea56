#include "carddata/data_lines.hpp"

#include <optional>

#include "text/sjis_chars.hpp"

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
    if (size < 3) {
        return false;
    }
    const int room = size - 1;
    int length = 0;
    bool began = false;
    SjisByteJoiner joiner;
    while (length < room) {
        const int byte = next_byte();
        if (byte == TEXT_EOF) {
            break;  // a lead byte still waiting is dropped
        }
        began = true;
        const std::optional<uint16_t> code = joiner.take(static_cast<unsigned char>(byte));
        if (!code) {
            if (length + 2 > room) {
                ahead_ = byte;  // the character begins the next piece
                break;
            }
            continue;  // a lead byte waits for its second byte
        }
        if (is_two_byte_code(*code)) {
            buffer[length++] = static_cast<char>(*code >> 8);
            buffer[length++] = static_cast<char>(*code & 0xFF);
            continue;
        }
        // A lead byte the byte could not follow was dropped; the byte goes on alone.
        buffer[length++] = static_cast<char>(*code);
        if (*code == '\n') {
            break;
        }
    }
    if (!began) {
        return false;
    }
    buffer[length] = '\0';
    return true;
}

}  // namespace nuerata
