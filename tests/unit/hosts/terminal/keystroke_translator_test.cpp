// Key events as PC-98 keystrokes: the character code and the keys held with each, with and
// without key releases from the terminal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/terminal/keystroke_translator.hpp"
#include "support/keystrokes.hpp"

namespace nuerata {
namespace {

using MaybeKeystroke = std::optional<Keystroke>;

using testing_support::describe;
using testing_support::stroke;

// Turns sequences of terminal key events into keystrokes and compares the character code, the keys
// held and the shift state of each. A case says whether the terminal reports releases, since the
// translator works differently in the two modes: without releases a keystroke holds just its own
// key, with them keys stay held until they are released. check() passes all the events of a case
// through one translator in order, so an earlier event can affect a later keystroke. The last test
// calls the translator directly to drop the held keys.
struct TranslationCase {
    const char* name;
    bool releases_reported;
    std::vector<InputEvent> events;
    // An empty entry means that the event gives no keystroke at all, unlike a keystroke with
    // CODE_NONE, which the game still receives as a key.
    std::vector<MaybeKeystroke> keystrokes;  // one for each event
};

void check(const std::vector<TranslationCase>& cases) {
    for (const TranslationCase& c : cases) {
        // Made anew for each case, so no key stays held from the case before.
        KeystrokeTranslator translator(c.releases_reported);
        // Leaves check() at once on a mismatch, since the loop indexes both lists with the same i.
        ASSERT_EQ(c.events.size(), c.keystrokes.size()) << c.name;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            // Releases and lone modifiers are translated too: they give nothing themselves but
            // change what later keystrokes hold.
            const MaybeKeystroke got = translator.translate(c.events[i]);
            EXPECT_EQ(describe(got), describe(c.keystrokes[i]))
                << c.name << ", event " << i << " (" << nuerata::describe(c.events[i]) << ")";
        }
    }
}

constexpr KeyAction RELEASE = KeyAction::release;
constexpr KeyAction REPEAT = KeyAction::repeat;

// A capital letter must bring SHIFT along even when the event has no modifier, because such a
// terminal sends only the character. Letters like y have a code but no key in the list, while あ
// has neither and still gives a keystroke.
TEST(KeystrokeTranslator, EachKeystrokeHoldsItsOwnKeyWithoutReleases) {
    check({
        {"s", false, {char_event('s')}, {stroke('s', {KEY_S})}},
        {"S carries SHIFT", false, {char_event('S')}, {stroke('S', {KEY_S}, true)}},
        {"z and Z",
         false,
         {char_event('z'), char_event('Z')},
         {stroke('z', {KEY_Z}), stroke('Z', {KEY_Z}, true)}},
        {"space", false, {char_event(' ')}, {stroke(CODE_SPACE, {KEY_SPACE})}},
        {"shift+space",
         false,
         {char_event(' ', MOD_SHIFT)},
         {stroke(CODE_SPACE, {KEY_SPACE}, true)}},
        {"return", false, {key_event(Key::enter)}, {stroke(CODE_RETURN, {KEY_RETURN})}},
        {"shift+return",
         false,
         {key_event(Key::enter, MOD_SHIFT)},
         {stroke(CODE_RETURN, {KEY_RETURN}, true)}},
        {"escape", false, {key_event(Key::escape)}, {stroke(CODE_ESC, {KEY_ESC})}},
        {"cursor keys give no character",
         false,
         {key_event(Key::up), key_event(Key::down), key_event(Key::left), key_event(Key::right)},
         {stroke(CODE_NONE, {KEY_UP}), stroke(CODE_NONE, {KEY_DOWN}), stroke(CODE_NONE, {KEY_LEFT}),
          stroke(CODE_NONE, {KEY_RIGHT})}},
        {"shifted cursor key",
         false,
         {key_event(Key::up, MOD_SHIFT)},
         {stroke(CODE_NONE, {KEY_UP}, true)}},
        {"the next keystroke holds only its own key",
         false,
         {char_event('s'), char_event('z')},
         {stroke('s', {KEY_S}), stroke('z', {KEY_Z})}},
        {"y and Y are characters only",
         false,
         {char_event('y'), char_event('Y')},
         {stroke('y', {}), stroke('Y', {}, true)}},
        {"a key without a character",
         false,
         {char_event(U'あ'), key_event(Key::other)},
         {stroke(CODE_NONE, {}), stroke(CODE_NONE, {})}},
        {"replies give nothing",
         false,
         {cursor_position_event(2, 2), kitty_flags_event(0), device_attributes_event()},
         {std::nullopt, std::nullopt, std::nullopt}},
    });
}

// Tab gives the same keystroke as shift+return, with or without shift. With releases reported,
// neither RETURN nor SHIFT may stay down afterwards: the left key that follows holds KEY_LEFT
// alone.
TEST(KeystrokeTranslator, TabStandsForShiftReturn) {
    check({
        {"tab", false, {key_event(Key::tab)}, {stroke(CODE_RETURN, {KEY_RETURN}, true)}},
        {"shift+tab",
         false,
         {key_event(Key::tab, MOD_SHIFT)},
         {stroke(CODE_RETURN, {KEY_RETURN}, true)}},
        {"tab with releases, not left held",
         true,
         {key_event(Key::tab), key_event(Key::tab, 0, RELEASE), key_event(Key::left)},
         {stroke(CODE_RETURN, {KEY_RETURN}, true), std::nullopt, stroke(CODE_NONE, {KEY_LEFT})}},
    });
}

// Traced for two keys: right gives {RIGHT}, up then gives {RIGHT, UP}, the release of right gives
// nothing, and the repeat of up gives {UP}. Shift works the same way, giving no keystroke of its
// own, and the release of a key that was never pressed changes nothing.
TEST(KeystrokeTranslator, ReleasesKeepTheMatrixTrue) {
    check({
        {"shift held over return",
         true,
         {key_event(Key::shift, MOD_SHIFT), key_event(Key::enter, MOD_SHIFT),
          key_event(Key::enter, MOD_SHIFT, RELEASE), key_event(Key::shift, 0, RELEASE),
          key_event(Key::enter)},
         {std::nullopt, stroke(CODE_RETURN, {KEY_RETURN}, true), std::nullopt, std::nullopt,
          stroke(CODE_RETURN, {KEY_RETURN})}},
        {"two keys held together",
         true,
         {key_event(Key::right), key_event(Key::up), key_event(Key::right, 0, RELEASE),
          key_event(Key::up, 0, REPEAT)},
         {stroke(CODE_NONE, {KEY_RIGHT}), stroke(CODE_NONE, {KEY_RIGHT, KEY_UP}), std::nullopt,
          stroke(CODE_NONE, {KEY_UP})}},
        {"s held while z is typed",
         true,
         {char_event('s'), char_event('z'), char_event('s', 0, RELEASE),
          char_event('z', 0, RELEASE), key_event(Key::escape)},
         {stroke('s', {KEY_S}), stroke('z', {KEY_S, KEY_Z}), std::nullopt, std::nullopt,
          stroke(CODE_ESC, {KEY_ESC})}},
        {"shift+s", true, {char_event('S', MOD_SHIFT)}, {stroke('S', {KEY_S}, true)}},
        {"a release never pressed",
         true,
         {key_event(Key::escape, 0, RELEASE), char_event(' ')},
         {std::nullopt, stroke(CODE_SPACE, {KEY_SPACE})}},
        {"other modifiers give nothing",
         true,
         {key_event(Key::modifier, MOD_CTRL)},
         {std::nullopt}},
    });
}

TEST(KeystrokeTranslator, ForgettingReleasesEverything) {
    // Releases must be reported here, or there would be no held key to forget.
    KeystrokeTranslator translator(true);
    translator.translate(key_event(Key::down));
    translator.forget_held_keys();
    // Without the call above, down would still count as held and this keystroke would carry both
    // KEY_DOWN and KEY_LEFT.
    EXPECT_EQ(describe(translator.translate(key_event(Key::left))),
              describe(stroke(CODE_NONE, {KEY_LEFT})));
}

}  // namespace
}  // namespace nuerata
