// The columns a UTF-8 text takes on a terminal.  The text is read in the current locale, which
// the caller sets to a UTF-8 one such as C.UTF-8.
#pragma once

#include <functional>
#include <string_view>

namespace nuerata::testing_support {

// The columns of `text` when each character takes `columns_of` columns; counting stops at the
// first bytes that are not a whole character.
int text_columns(std::string_view text, const std::function<int(char32_t)>& columns_of);

}  // namespace nuerata::testing_support
