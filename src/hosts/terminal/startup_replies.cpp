#include "hosts/terminal/startup_replies.hpp"

namespace nuerata {

namespace {

bool is_shifted_return(const InputEvent& event) {
    return event.key == Key::enter && (event.modifiers & MOD_SHIFT) != 0 &&
           event.action != KeyAction::release;
}

}  // namespace

StartupReplies::News StartupReplies::take(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::key:
            shift_return_received_ = shift_return_received_ || is_shifted_return(event);
            return News::key;
        case InputKind::kitty_flags:
            if (stage_ != Stage::first_round || kitty_keyboard_) {
                return News::nothing;
            }
            kitty_keyboard_ = true;
            // kitty, foot, WezTerm, Ghostty, Alacritty and the others that have the protocol
            // all draw 24-bit colour, and they are not asked.
            true_colour_ = true;
            return News::kitty_keyboard;
        case InputKind::cursor_position:
            // The probe writes its character on row 2: one column wide leaves the cursor in
            // column 2, two columns wide in column 3.
            if (stage_ != Stage::first_round || event.row != 2) {
                return News::nothing;
            }
            ambiguous_width_ = event.column >= 3 ? AmbiguousWidth::wide : AmbiguousWidth::narrow;
            return News::ambiguous_width;
        case InputKind::modify_other_keys:
            if (stage_ != Stage::second_round) {
                return News::nothing;
            }
            modify_other_keys_ = event.flags;
            return News::nothing;
        case InputKind::true_colour:
            if (true_colour_) {
                return News::nothing;
            }
            true_colour_ = true;
            return News::true_colour;
        case InputKind::device_attributes:
            if (stage_ == Stage::first_round && !kitty_keyboard_) {
                stage_ = Stage::second_round;
                return News::first_round_done;
            }
            if (stage_ == Stage::settled) {
                return News::nothing;
            }
            stage_ = Stage::settled;
            return News::settled;
    }
    return News::nothing;
}

std::optional<bool> StartupReplies::shift_return_reported() const {
    if (shift_return_received_) {
        return true;
    }
    if (stage_ != Stage::settled) {
        return std::nullopt;
    }
    return kitty_keyboard_ || modify_other_keys_ >= 2;
}

}  // namespace nuerata
