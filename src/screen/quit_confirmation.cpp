#include "screen/quit_confirmation.hpp"

#include "pc98/machine.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

constexpr int BOX_LEFT = 25;
constexpr int BOX_TOP = 8;
constexpr int BOX_RIGHT = 56;
constexpr int BOX_BOTTOM = 10;

const char* const BOX_ROWS[] = {
    "┌──────────────┐"_sjis,
    "│　もうやめる？　（ｙ／ｎ）　│"_sjis,
    "└──────────────┘"_sjis,
};

bool is_yes(uint16_t code) {
    return code == 'y' || code == 'Y';
}

}  // namespace

bool confirm_quit() {
    ScreenRegion under_box;
    save_region(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, under_box);
    for (int i = 0; i < 3; ++i) {
        move_to(BOX_LEFT, BOX_TOP + i);
        write_plain("%s", BOX_ROWS[i]);
    }
    // The answer is read as a character, not as held keys; wait_key blocks until one comes.
    if (is_yes(wait_key())) {
        return true;
    }
    restore_region(under_box);
    return false;
}

}  // namespace nuerata
