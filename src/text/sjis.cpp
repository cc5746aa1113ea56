#include "text/sjis.hpp"

namespace nuerata {

namespace {

unsigned char byte_at(const char* text, int index) {
    return static_cast<unsigned char>(text[index]);
}

// The remembered position of next_token: one for the whole program.
char* token_position = nullptr;

// Copies characters from `src` to `dest` until `count` characters are copied or the source ends.
// Returns the write position: after the last character copied, or on the byte that stopped the
// copy (the terminator, or a lead byte directly before it, which is replaced by zero bytes).
// `count` is left holding the characters not copied.
char* copy_characters(char* dest, const char* src, uint16_t& count) {
    while (count != 0) {
        const unsigned char byte = static_cast<unsigned char>(*src);
        if (is_lead_byte(byte)) {
            dest[0] = src[0];
            dest[1] = src[1];
            if (src[1] == '\0') {
                return dest;
            }
            dest += 2;
            src += 2;
        } else {
            *dest = *src;
            if (byte == 0) {
                return dest;
            }
            ++dest;
            ++src;
        }
        --count;
    }
    return dest;
}

// The code of the character at `text` and its length in bytes; a dangling lead byte reads as
// the terminator (code 0, length 0).
uint16_t read_code(const char* text, int& length) {
    const unsigned char first = byte_at(text, 0);
    if (first == 0) {
        length = 0;
        return 0;
    }
    if (is_lead_byte(first)) {
        const unsigned char second = byte_at(text, 1);
        if (second == 0) {
            length = 0;
            return 0;
        }
        length = 2;
        return static_cast<uint16_t>(first << 8 | second);
    }
    length = 1;
    return first;
}

// Whether the character at `text` (of `length` bytes) is one of the characters of `set`.
bool in_delimiter_set(const char* text, int length, const char* set) {
    int set_length = 0;
    for (const char* p = set; *p != '\0'; p += set_length) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (is_lead_byte(byte)) {
            if (p[1] == '\0') {
                return false;  // a dangling lead byte in the set matches nothing
            }
            set_length = 2;
            if (length == 2 && text[0] == p[0] && text[1] == p[1]) {
                return true;
            }
        } else {
            set_length = 1;
            if (length == 1 && text[0] == p[0]) {
                return true;
            }
        }
    }
    return false;
}

// Length of the character at `text` for the tokenizer: 0 at the terminator, 1 for a dangling
// lead byte (it belongs to the token), otherwise the character's bytes.
int token_char_length(const char* text) {
    const unsigned char byte = static_cast<unsigned char>(*text);
    if (byte == 0) {
        return 0;
    }
    if (is_lead_byte(byte) && text[1] != '\0') {
        return 2;
    }
    return 1;
}

}  // namespace

int16_t char_type_at(const char* text, int16_t index) {
    if (index < 0) {
        return -1;
    }
    int16_t role = -1;
    for (int i = 0; i <= index; ++i) {
        const unsigned char byte = byte_at(text, i);
        if (byte == 0) {
            return -1;
        }
        if (role == 1) {
            role = is_trail_byte(byte) ? 2 : -1;
        } else {
            role = is_lead_byte(byte) ? 1 : 0;
        }
    }
    return role;
}

char* copy_chars(char* dest, const char* src, uint16_t count) {
    char* position = copy_characters(dest, src, count);
    for (; count != 0; --count) {
        *position++ = '\0';
    }
    return dest;
}

char* append_chars(char* dest, const char* src, uint16_t count) {
    int length = 0;
    while (dest[length] != '\0') {
        ++length;
    }
    char* position = dest + length;
    if (length > 0 && char_type_at(dest, static_cast<int16_t>(length - 1)) == 1) {
        --position;
    }
    position = copy_characters(position, src, count);
    *position = '\0';
    return dest;
}

const char* find_char(const char* text, uint16_t code) {
    for (;;) {
        const unsigned char byte = static_cast<unsigned char>(*text);
        if (is_lead_byte(byte)) {
            const unsigned char second = static_cast<unsigned char>(text[1]);
            if (second == 0) {
                return nullptr;
            }
            if ((byte << 8 | second) == code) {
                return text;
            }
            text += 2;
        } else {
            if (byte == 0) {
                return nullptr;
            }
            if (byte == code) {
                return text;
            }
            ++text;
        }
    }
}

char* find_char(char* text, uint16_t code) {
    return const_cast<char*>(find_char(static_cast<const char*>(text), code));
}

int16_t compare_text(const char* a, const char* b) {
    for (;;) {
        int length_a = 0;
        int length_b = 0;
        const uint16_t code_a = read_code(a, length_a);
        const uint16_t code_b = read_code(b, length_b);
        if (code_a != code_b) {
            return code_a < code_b ? -1 : 1;
        }
        if (code_a == 0) {
            return 0;
        }
        a += length_a;
        b += length_b;
    }
}

char* next_token(char* text, const char* delimiters) {
    if (text != nullptr) {
        token_position = text;
    } else if (token_position == nullptr) {
        return nullptr;
    }
    char* start = token_position;
    int length = token_char_length(start);
    while (length != 0 && in_delimiter_set(start, length, delimiters)) {
        start += length;
        length = token_char_length(start);
    }
    if (length == 0) {
        token_position = nullptr;
        return nullptr;
    }
    char* walk = start;
    for (;;) {
        length = token_char_length(walk);
        if (length == 0) {
            token_position = nullptr;
            return start;
        }
        if (in_delimiter_set(walk, length, delimiters)) {
            for (int i = 0; i < length; ++i) {
                walk[i] = '\0';
            }
            token_position = walk + length;
            return start;
        }
        walk += length;
    }
}

void reset_next_token() {
    token_position = nullptr;
}

}  // namespace nuerata
