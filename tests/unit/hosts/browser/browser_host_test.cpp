// The browser host away from the browser: the page's key events as PC-98 keystrokes, the waits
// and their type-ahead on a scripted page, and the page's stored files as the game's directory.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/browser/browser_host.hpp"
#include "hosts/browser/page_keys.hpp"
#include "hosts/browser/stored_directory.hpp"
#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "pc98/text_file.hpp"
#include "services/cell_text/yes_no_question.hpp"
#include "support/deck_file.hpp"
#include "support/keystrokes.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

// Runs the browser host's parts without a browser. A translator turns page key events into
// keystrokes while remembering which keys are still down; the host's delays and waits run on a
// scripted page whose clock moves when a frame is shown or time is waited out; a stored directory
// keeps its files in a map that can refuse them. The last two tests play the game itself, one with
// saves refused and then allowed again, one asking at several moments whether the quit box is up.
// They queue keys and checks first, and run_game then plays them in that order on tables reset
// before and after.
constexpr PageKeyAction PRESS = PageKeyAction::press;
constexpr PageKeyAction REPEAT = PageKeyAction::repeat;
constexpr PageKeyAction RELEASE = PageKeyAction::release;
constexpr PageKeyAction RELEASE_ALL = PageKeyAction::release_all;

// shift is the state reported along with the event, separate from a press or release of the Shift
// key itself.
PageKeyEvent event(PageKeyAction action, const std::string& key, bool shift = false) {
    return {action, key, shift};
}

using testing_support::describe;
using testing_support::stroke;

// events and keystrokes run in parallel; an empty optional stands for an event that types nothing.
struct TranslationCase {
    const char* name;
    std::vector<PageKeyEvent> events;
    std::vector<std::optional<Keystroke>> keystrokes;  // one for each event
};

TEST(PageKeyTranslator, KeysFollowTheirPressesAndReleases) {
    const std::optional<Keystroke> none;
    // A stroke names the keys down at its moment. In the ArrowUp case SPACE is first typed with UP
    // and SPACE held; once ArrowUp is let go, the repeat of SPACE is a stroke again, now with
    // SPACE alone. The releases in these cases type nothing.
    const std::vector<TranslationCase> cases = {
        {"s and S are the S key",
         {event(PRESS, "s"), event(RELEASE, "s"), event(PRESS, "S", true)},
         {stroke('s', {KEY_S}), none, stroke('S', {KEY_S}, true)}},
        {"z and Z are the Z key",
         {event(PRESS, "z"), event(RELEASE, "z"), event(PRESS, "Z", true)},
         {stroke('z', {KEY_Z}), none, stroke('Z', {KEY_Z}, true)}},
        {"SHIFT held across RETURN, then let go",
         {event(PRESS, "Shift", true), event(PRESS, "Enter", true), event(RELEASE, "Enter", true),
          event(RELEASE, "Shift"), event(PRESS, "Enter")},
         {none, stroke(CODE_RETURN, {KEY_RETURN}, true), none, none,
          stroke(CODE_RETURN, {KEY_RETURN})}},
        {"SHIFT+SPACE",
         {event(PRESS, "Shift", true), event(PRESS, " ", true)},
         {none, stroke(CODE_SPACE, {KEY_SPACE}, true)}},
        {"a key still down is held with the next",
         {event(PRESS, "ArrowUp"), event(PRESS, " "), event(RELEASE, "ArrowUp"),
          event(REPEAT, " ")},
         {stroke(CODE_NONE, {KEY_UP}), stroke(CODE_SPACE, {KEY_UP, KEY_SPACE}), none,
          stroke(CODE_SPACE, {KEY_SPACE})}},
        {"cursor keys and ESC",
         {event(PRESS, "ArrowDown"), event(RELEASE, "ArrowDown"), event(PRESS, "ArrowLeft"),
          event(RELEASE, "ArrowLeft"), event(PRESS, "ArrowRight"), event(RELEASE, "ArrowRight"),
          event(PRESS, "Escape")},
         {stroke(CODE_NONE, {KEY_DOWN}), none, stroke(CODE_NONE, {KEY_LEFT}), none,
          stroke(CODE_NONE, {KEY_RIGHT}), none, stroke(CODE_ESC, {KEY_ESC})}},
        {"Tab is the page's focus key: no keystroke, nothing held",
         {event(PRESS, "Tab"), event(PRESS, " "), event(PRESS, "Tab", true)},
         {none, stroke(CODE_SPACE, {KEY_SPACE}), none}},
        {"a lost focus releases everything",
         {event(PRESS, "Shift", true), event(PRESS, "ArrowLeft", true), event(RELEASE_ALL, ""),
          event(PRESS, " ")},
         {none, stroke(CODE_NONE, {KEY_LEFT}, true), none, stroke(CODE_SPACE, {KEY_SPACE})}},
        {"other characters type themselves and hold no key",
         {event(PRESS, "y"), event(PRESS, "Y", true)},
         {stroke('y', {}), stroke('Y', {}, true)}},
        {"keys the PC-98 has no character for type nothing",
         {event(PRESS, "F1"), event(PRESS, "Control"), event(PRESS, "あ"), event(PRESS, "Dead")},
         {none, none, none, none}},
    };
    for (const TranslationCase& c : cases) {
        // A translator remembers held keys, so each case gets a new one; otherwise keys left down
        // at the end of one case would show up in the next.
        PageKeyTranslator translator;
        // Needed before the loop, which indexes both lists by the event's number.
        ASSERT_EQ(c.events.size(), c.keystrokes.size()) << c.name;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(describe(translator.translate(c.events[i])), describe(c.keystrokes[i]))
                << c.name << ", event " << i << " (" << c.events[i].key << ")";
        }
    }
}

// The list is checked both ways: what it names must be a known code, and a known code must be in
// it exactly when its key types a keystroke with a key held and is no letter. Space belongs in it,
// as it holds SPACE. KeyS holds S but is a letter, and Tab types nothing, so both must be absent.
TEST(PageKeyTranslator, TheGameKeyCodesNameTheKeysTheGameSenses) {
    // KeyboardEvent.code and .key of keys of a US layout.  Listed are the keys the game senses
    // that are no letters (a page would otherwise scroll on SPACE), and nothing that is no key's
    // code, nor anything twice.  Tab is the page's: it moves the focus.
    const std::map<std::string, std::string> key_of_code = {
        {"Escape", "Escape"},
        {"Enter", "Enter"},
        {"Tab", "Tab"},
        {"ArrowUp", "ArrowUp"},
        {"ArrowDown", "ArrowDown"},
        {"ArrowLeft", "ArrowLeft"},
        {"ArrowRight", "ArrowRight"},
        {"Backspace", "Backspace"},
        {"Space", " "},
        {"KeyS", "s"},
        {"KeyZ", "z"},
        {"KeyA", "a"},
        {"Digit1", "1"},
        {"F1", "F1"},
        {"ShiftLeft", "Shift"},
    };
    std::set<std::string> listed;
    std::istringstream codes(game_key_codes());
    // The codes come as one string parted by white space, which >> takes one at a time.
    for (std::string code; codes >> code;) {
        EXPECT_TRUE(key_of_code.count(code) == 1) << code << " is no key's code";
        // insert reports false when the code is already in the set, which is how a repeat is
        // noticed.
        EXPECT_TRUE(listed.insert(code).second) << code << " is listed twice";
    }
    for (const auto& [code, key] : key_of_code) {
        // New for each code, so the held keys speak for this key alone.
        PageKeyTranslator translator;
        const std::optional<Keystroke> typed = translator.translate(event(PRESS, key));
        // The size is tested first because "Enter" also begins with a letter. The cast is there
        // because isalpha is undefined for a negative char.
        const bool letter = key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]));
        const bool taken = typed && typed->held != HeldKeys{} && !letter;
        EXPECT_EQ(listed.count(code) == 1, taken) << code;
    }
}

TEST(PageKeyTranslator, EachActionHasTheNameThePageGivesIt) {
    // The page sends these names (web/src/keys.js); the page's own test holds its names to the
    // list the module gives.
    const std::map<std::string, PageKeyAction> named = {
        {"press", PRESS}, {"repeat", REPEAT}, {"release", RELEASE}, {"release_all", RELEASE_ALL}};
    for (const auto& [name, action] : named) {
        EXPECT_EQ(page_key_action_named(name), action) << name;
    }
    EXPECT_EQ(page_key_action_names(), "press repeat release release_all");
    for (const char* other : {"", "Press", "release-all", "release_all ", "0", "pressed"}) {
        EXPECT_EQ(page_key_action_named(other), std::nullopt) << '"' << other << '"';
    }
}

// A page on a virtual clock: key events arrive at their times, presenting takes time.
class ScriptedPage : public Page {
  public:
    // at_ms is a time on the page's clock, not a distance from the event before.
    struct TimedEvent {
        double at_ms;
        PageKeyEvent event;
    };

    // Notes the time before adding the cost, so presented_at holds the start of a frame. Of the
    // screen it keeps just the byte in the top left cell, which is where the tests write their
    // letters.
    void present(const TextScreen& screen) override {
        presented_at.push_back(now_ms);
        presented_text.push_back(screen.cell(1, 1).byte);
        now_ms += present_cost_ms;
    }

    void wait(int timeout_ms) override {
        ++waits;
        if (!events.empty() && events.front().at_ms <= now_ms) {
            return;
        }
        if (events.empty() && timeout_ms < 0) {
            throw std::runtime_error("the script has ended");
        }
        double until = timeout_ms < 0 ? events.front().at_ms : now_ms + timeout_ms;
        if (!events.empty() && events.front().at_ms < until) {
            until = events.front().at_ms;
        }
        now_ms = until;
    }

    // Hands out due events one by one. An event still ahead of the clock stays queued, as if the
    // key had not been touched yet.
    std::optional<PageKeyEvent> take_key_event() override {
        if (events.empty() || events.front().at_ms > now_ms) {
            return std::nullopt;
        }
        // Copied out before erase destroys the element.
        const PageKeyEvent taken = events.front().event;
        events.erase(events.begin());
        return taken;
    }

    double elapsed_ms() override { return now_ms; }
    void run_ahead_to(double ms) override { ran_ahead_to.push_back(ms); }
    DateTime local_time() override { return {}; }
    int64_t calendar_seconds() override { return 0; }

    // A key pressed and let go at once.
    void tap(double at_ms, const std::string& key) {
        events.push_back({at_ms, event(PRESS, key)});
        events.push_back({at_ms, event(RELEASE, key)});
    }

    double now_ms = 1000;
    double present_cost_ms = 0;
    int waits = 0;
    std::vector<double> ran_ahead_to;
    // Must be filled in order of time, because only the front event is looked at.
    std::vector<TimedEvent> events;
    // Filled together with presented_text by present: the same index in both belongs to the same
    // frame.
    std::vector<double> presented_at;
    std::vector<uint8_t> presented_text;
};

class BrowserHostTest : public testing::Test {
  protected:
    // Takes the keystrokes out of the keyboard, oldest first, and leaves it empty, so a second
    // call in a row returns nothing.
    std::vector<uint16_t> typed_codes() {
        std::vector<uint16_t> codes;
        while (console.keyboard.has_keystroke()) {
            codes.push_back(console.keyboard.take().code);
        }
        return codes;
    }

    // page and console stand before host, which refers to both: members are built in this order
    // and destroyed in reverse.
    ScriptedPage page;
    Console console;
    BrowserHost host{page, console};
};

// The frame shown at 1000 ends at 1030, when "s" is already due, yet the delay is over at 1100 and
// not at 1130, because it counts from its start. "z" at 1050 is collected on the way without
// ending the delay or bringing a second frame.
TEST_F(BrowserHostTest, KeysTypedDuringADelayWaitInOrder) {
    page.present_cost_ms = 30;  // a slow frame does not lengthen the delay
    page.tap(1010, "s");
    page.tap(1050, "z");
    page.tap(1200, "y");  // after the delay
    host.delay(100);
    EXPECT_EQ(page.now_ms, 1100);
    EXPECT_EQ(page.presented_at, (std::vector<double>{1000}));
    EXPECT_EQ(typed_codes(), (std::vector<uint16_t>{'s', 'z'}));
}

TEST_F(BrowserHostTest, AClicksDelayShowsNothing) {
    // A keystroke of two moves with a click between them: the first move is not shown alone.
    console.screen.write("A", STYLE_NORMAL, true);
    host.delay(CLICK_MS);
    console.screen.move_to(1, 1);
    console.screen.write("B", STYLE_NORMAL, true);
    host.delay(CLICK_MS + 1);
    EXPECT_EQ(page.now_ms, 1000 + 2 * CLICK_MS + 1);
    EXPECT_EQ(page.presented_at, (std::vector<double>{1000}))
        << "shown at once, the click's pause passed over";
    EXPECT_EQ(page.presented_text, (std::vector<uint8_t>{'B'}));
}

// A click's pause is not waited for: the game's clock runs ahead to its end, and what comes
// after counts from there.
TEST_F(BrowserHostTest, AClicksPauseIsPassedOverOnTheGamesClock) {
    page.tap(1010, "s");  // typed during the first click's pause
    host.delay(CLICK_MS);
    EXPECT_EQ(page.waits, 0);
    EXPECT_EQ(page.now_ms, 1000);
    EXPECT_EQ(host.clock_ms(), 1000 + CLICK_MS);
    EXPECT_EQ(page.ran_ahead_to, (std::vector<double>{1000 + CLICK_MS}));

    host.delay(CLICK_MS);  // a second click at once: its pause ends beyond a click's from now
    EXPECT_EQ(page.now_ms, 1000 + 2 * CLICK_MS);
    EXPECT_EQ(typed_codes(), (std::vector<uint16_t>{'s'}));

    host.delay(CLICK_MS);  // a click on time is passed over again
    host.delay(100);       // and a longer delay after it waits from the click's end
    EXPECT_EQ(page.ran_ahead_to, (std::vector<double>{1020, 1060}));
    EXPECT_EQ(page.now_ms, 1000 + 3 * CLICK_MS + 100);
    EXPECT_EQ(host.clock_ms(), page.now_ms);

    host.delay(0);
    EXPECT_EQ(page.ran_ahead_to.size(), 2u) << "a pause already over moves no clock";
}

// The letters 'a' to 't' arrive one millisecond apart, more than the buffer takes. The oldest are
// kept and later ones dropped, so the last code is 'a' plus the capacity minus one.
TEST_F(BrowserHostTest, TypeAheadBeyondTheBufferIsLost) {
    for (int i = 0; i < 20; ++i) {
        page.tap(1000 + i, std::string(1, static_cast<char>('a' + i)));
    }
    host.delay(50);
    const std::vector<uint16_t> codes = typed_codes();
    ASSERT_EQ(codes.size(), Keyboard::BUFFER_CAPACITY);
    EXPECT_EQ(codes.front(), 'a');
    EXPECT_EQ(codes.back(), 'a' + Keyboard::BUFFER_CAPACITY - 1);
}

// The frame has to come before the wait, or the text just written would stay unseen until a key
// came. The wait leaves the keystroke in the keyboard for the caller to take.
TEST_F(BrowserHostTest, WaitingForAKeyShowsTheScreenFirst) {
    console.screen.write("A", STYLE_NORMAL, true);
    page.tap(1500, "Enter");
    host.wait_for_keystroke();
    EXPECT_EQ(page.presented_text, (std::vector<uint8_t>{'A'}));
    EXPECT_EQ(page.now_ms, 1500);
    EXPECT_EQ(typed_codes(), (std::vector<uint16_t>{CODE_RETURN}));
}

// A return does not mean that a key was typed, so a caller has to look at the keyboard before
// taking from it. Were the host to wait on without a limit here, the emptied script would throw.
TEST_F(BrowserHostTest, AReleaseAloneWakesTheWaitWithoutAKeystroke) {
    page.events.push_back({1200, event(RELEASE, "Shift")});
    host.wait_for_keystroke();
    EXPECT_EQ(page.now_ms, 1200);
    EXPECT_FALSE(console.keyboard.has_keystroke());
}

// The page's files, with a browser that may refuse to store.
class FakeFiles : public PageFiles {
  public:
    std::vector<std::string> names() override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> read(std::string_view name) override {
        const auto found = files.find(std::string(name));
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool store(std::string_view name, std::string_view bytes,
               std::optional<std::string_view> base) override {
        ++stores;
        bases.push_back(base ? std::optional<std::string>(*base) : std::nullopt);
        if (refuse) {
            return false;
        }
        files[std::string(name)] = std::string(bytes);
        return true;
    }

    std::map<std::string, std::string> files;
    bool refuse = false;
    int stores = 0;
    std::vector<std::optional<std::string>> bases;  // each store's
};

TEST(StoredDirectory, AFileIsStoredWholeAtEachSyncAndOnlyWhenChanged) {
    FakeFiles files;
    StoredDirectory directory(files);
    EXPECT_EQ(directory.open("rata.txt", FileAccess::read), nullptr);
    {
        std::unique_ptr<TextFile> file = TextFile::open(directory, "rata.txt", TextMode::append);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(files.stores, 0);  // created, but nothing to keep yet
        file->write("one\n");
        EXPECT_TRUE(file->close());
    }
    EXPECT_EQ(files.files["rata.txt"], "one\r\n");
    EXPECT_EQ(directory.file_names(), (std::vector<std::string>{"rata.txt"}));
    const int stores = files.stores;
    std::unique_ptr<TextFile> file = TextFile::open(directory, "rata.txt", TextMode::append);
    EXPECT_TRUE(file->close());
    EXPECT_EQ(files.stores, stores);  // unchanged: nothing stored again

    file = TextFile::open(directory, "rata.txt", TextMode::append);
    file->write("two\n");
    EXPECT_TRUE(file->close());
    EXPECT_EQ(files.files["rata.txt"], "one\r\ntwo\r\n");
    std::unique_ptr<ByteFile> bytes = directory.open("rata.txt", FileAccess::read_write);
    EXPECT_TRUE(bytes->write_at(10, "three", 5));
    EXPECT_TRUE(bytes->sync());
    EXPECT_TRUE(bytes->write_at(15, "!", 1));
    EXPECT_TRUE(bytes->close());
    EXPECT_EQ(files.files["rata.txt"], "one\r\ntwo\r\nthree!");
    // Each store tells what it was made from: nothing for the new file, then what was read,
    // then what the same open file stored last.
    EXPECT_EQ(files.bases, (std::vector<std::optional<std::string>>{
                               std::nullopt, "one\r\n", "one\r\ntwo\r\n", "one\r\ntwo\r\nthree"}));
}

// close has to report the refusal, or a caller would take the text as saved.
TEST(StoredDirectory, ARefusedStoreFailsTheWriteAndKeepsTheFile) {
    FakeFiles files;
    files.files["rata.txt"] = "one\r\n";
    StoredDirectory directory(files);
    files.refuse = true;
    std::unique_ptr<TextFile> file = TextFile::open(directory, "rata.txt", TextMode::append);
    file->write("two\n");
    EXPECT_FALSE(file->close());
    EXPECT_EQ(files.stores, 1);  // the file put back as it was is not stored again
    EXPECT_EQ(files.files["rata.txt"], "one\r\n");

    // "two" must also be gone from what the directory itself holds; otherwise this append would
    // carry it along and store three lines.
    files.refuse = false;
    file = TextFile::open(directory, "rata.txt", TextMode::append);
    file->write("three\n");
    EXPECT_TRUE(file->close());
    EXPECT_EQ(files.files["rata.txt"], "one\r\nthree\r\n");
}

// A whole game whose saves the browser refuses: the game warns that the save failed instead of
// showing the work as saved, goes on, and a save after the browser has room again lands.
TEST(StoredDirectory, AGameShowsNoRefusedSaveAsSaved) {
    reset_tables();
    FakeFiles files;
    testing_support::DeckFile deck;
    deck.cards = testing_support::DeckFile::numbered_cards(10);
    files.files["kurashi.dat"] = deck.bytes();
    StoredDirectory directory(files);
    Console console;
    HeadlessHost host(console);
    Machine machine(console, host, host.sound(), directory);
    // run_game takes no machine as an argument, so this scope has to stand until it returns.
    MachineScope scope(machine);
    // Filled by the first check and read by the later ones while run_game plays, so it lives
    // outside them and is captured by reference.
    std::string header;

    host.type(return_key());
    host.check([&] {
        header = files.files["rata.txt"];
        EXPECT_FALSE(header.empty());
        files.refuse = true;
        // Cleared so that the next check sees the delays of the save alone.
        host.delays.clear();
    });
    host.type(s_key());
    host.check([&] {
        // The warning and the banner both last 500 ms: 20 + 60 + 20 + 60 + 340 here, three times
        // 20 + 80 and then 200 there. A total would not tell them apart, so the whole list is
        // compared.
        EXPECT_EQ(host.delays, (std::vector<int>{20, 60, 20, 60, 340}));  // the warning
        EXPECT_EQ(files.files["rata.txt"], header);
        files.refuse = false;
        host.delays.clear();
    });
    host.type(s_key());
    host.check([&] {
        EXPECT_EQ(host.delays, (std::vector<int>{20, 80, 20, 80, 20, 80, 200}));  // the banner
        // One line more than the header and no further: nothing of the refused attempt may turn up
        // with this save.
        EXPECT_EQ(files.files["rata.txt"], header + "\r\n");                      // an empty work
    });
    host.type(esc_key());
    host.type(char_key('y'));
    run_game();
    // Keys left over would mean that the game ended before the script did.
    EXPECT_EQ(host.keys_left(), 0u);
    reset_tables();
}

// The page offers Y and N while the quit box asks, and only then.
TEST(ScreenQuestion, TheQuitBoxAsksYesOrNo) {
    reset_tables();
    HeadlessMachine m;
    testing_support::DeckFile deck;
    deck.cards = testing_support::DeckFile::numbered_cards(10);
    m.directory.put("kurashi.dat", deck.bytes());
    // Called inside the checks, so it reads the screen as it stands at that point of the game, not
    // as it is while the script is being queued.
    const auto asking = [&] { return asks_yes_or_no(m.screen()); };
    m.host.check([&] { EXPECT_FALSE(asking()) << "the file list"; });
    m.host.type(return_key());
    m.host.check([&] { EXPECT_FALSE(asking()) << "the round"; });
    m.host.type(esc_key());
    m.host.check([&] { EXPECT_TRUE(asking()) << "the quit box"; });
    // "n" closes the box and the game goes on, so ESC has to ask again before "y" can end it.
    m.host.type(char_key('n'));
    m.host.check([&] { EXPECT_FALSE(asking()) << "the box closed"; });
    m.host.type(esc_key());
    m.host.type(char_key('y'));
    run_game();
    EXPECT_EQ(m.host.keys_left(), 0u);
    reset_tables();
}

}  // namespace
}  // namespace nuerata
