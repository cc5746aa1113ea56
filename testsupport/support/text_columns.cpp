/*
 * Adds up the columns of a multibyte text by decoding it one character at a time and asking the
 * caller's function for each width.
 */
#include "support/text_columns.hpp"

#include <cwchar>

namespace nuerata::testing_support {

int text_columns(std::string_view text, const std::function<int(char32_t)>& columns_of) {
    int columns = 0;
    std::mbstate_t state{};
    for (std::size_t i = 0; i < text.size();) {
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, text.data() + i, text.size() - i, &state);
        // mbrtowc reports a broken or cut character as (size_t)-1 or -2, both far above 4.
        if (length == 0 || length > 4) {
            break;
        }
        columns += columns_of(static_cast<char32_t>(wide));
        i += length;
    }
    return columns;
}

}  // namespace nuerata::testing_support
