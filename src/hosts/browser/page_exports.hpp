// Functions the page calls in the game's module, so that it need not repeat what the game knows:
// the keys the game takes, the names of its key events' actions and how Shift-JIS text looks.
// Each returns text that stays valid until the next call of the same function.
#pragma once

extern "C" {

// The KeyboardEvent.code values of the keys the game takes that a browser would act on itself
// (scroll, move the focus), separated by spaces.  The keys that type characters come besides.
const char* nuerata_game_key_codes();

// The names the page gives a key event's action ("press repeat release release_all"), separated
// by spaces: the page's own (web/src/keys.js) are these.
const char* nuerata_page_key_actions();

// The UTF-8 text of `length` Shift-JIS bytes, each character as the screen shows it (the NEC
// box-drawing row included); line breaks are kept.
const char* nuerata_sjis_to_utf8(const char* bytes, int length);
}
