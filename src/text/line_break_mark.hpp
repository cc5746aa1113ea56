// The line-break mark of a phrase: "/" followed by one ASCII digit.
//
// A card shows a phrase with a mark on two rows, the second moved right by the digit's number of
// columns; the work joins the two parts without the mark.  Both read the mark here, so the card
// and the work always agree on where a phrase breaks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nuerata {

struct PhraseLines {
    const char* first;                // the phrase's first byte
    std::size_t first_length;         // bytes before the mark, or the whole phrase without one
    const char* continuation;         // the text after the mark, or null when there is no mark
    std::size_t continuation_length;  // its bytes
    int16_t indent;                   // columns the continuation row is moved right, 0-9
};

// Splits `phrase` at its first "/".  The digit after it gives the indent and is dropped with it.
// A "/" followed by anything else still breaks the line, with indent 0: a one-byte character in
// the digit's place is dropped as the digit would be, while a two-byte character there is kept
// whole, and a "/" at the end leaves an empty second line.  No byte past the terminator is ever
// read.  The lengths count whole characters only: a lead byte dangling
// at the end of the phrase is left out.
PhraseLines split_at_line_break(const char* phrase);

}  // namespace nuerata
