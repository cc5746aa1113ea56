#include "hosts/terminal/startup_replies.hpp"

namespace nuerata {

void StartupReplies::take(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::kitty_flags:
            if (!complete_) {
                kitty_keyboard_ = true;
            }
            break;
        case InputKind::cursor_position:
            // The probe writes its character on row 2: one column wide leaves the cursor in
            // column 2, two columns wide in column 3.
            if (event.row == 2 && !complete_) {
                ambiguous_width_ =
                    event.column >= 3 ? AmbiguousWidth::wide : AmbiguousWidth::narrow;
            }
            break;
        case InputKind::device_attributes:
            complete_ = true;
            break;
        case InputKind::key:
            keys_.push_back(event);
            break;
    }
}

}  // namespace nuerata
