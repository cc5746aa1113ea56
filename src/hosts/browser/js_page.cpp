/*
 * Carries the game's calls across to the page's script and brings plain values back. The macros at
 * the top hold the JavaScript, which reads and writes the game's memory by address; the JsPage and
 * JsSound methods turn C++ types into pointers, lengths and flags for them. Only the functions
 * declared with EM_ASYNC_JS suspend the game; the others return before the page can do anything
 * else. The chosen palette is kept outside the page object, so that it carries over from one game
 * to the next.
 */
#include "hosts/browser/js_page.hpp"

#include <emscripten.h>

#include "services/cell_text/yes_no_question.hpp"

// The page object is Module.page (web/src/page.js); every function here is one call to it.

// clang-format off
EM_ASYNC_JS(void, js_wait, (int timeout_ms), {
    await Module.page.wait(timeout_ms);
});
EM_JS(int, js_take_restart, (), {
    return Module.page.takeRestart() ? 1 : 0;
});
// The oldest key event's action name and key, and whether SHIFT is down (1) or not (0); -1 when
// none is queued.
EM_JS(int, js_take_key_event, (char* action, int action_capacity, char* key, int key_capacity), {
    const event = Module.page.takeKeyEvent();
    if (!event) {
        // -1 stays apart from both SHIFT values, so the caller tests for a negative result before
        // it reads the two buffers, which are left unwritten here.
        return -1;
    }
    stringToUTF8(event.action, action, action_capacity);
    stringToUTF8(event.key, key, key_capacity);
    return event.shift ? 1 : 0;
});
// Unlike the calendar clock below, this one does not jump when the system time is set.
EM_JS(double, js_elapsed_ms, (), {
    return performance.now();
});
EM_JS(void, js_run_ahead_to, (double ms), {
    Module.page.runAheadTo(ms);
});
// A double holds whole seconds exactly and crosses to JavaScript as an ordinary number, which a
// 64-bit integer does not; the caller casts it back.
EM_JS(double, js_calendar_seconds, (), {
    return Math.floor(Date.now() / 1000);
});
// getMonth counts from 0, so January's 0 becomes 1. HEAP32 is indexed in four-byte integers, so
// the byte address is divided by 4: address 4096 is index 1024.
EM_JS(void, js_local_time, (int* fields), {
    const now = new Date();
    const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                    now.getMinutes(), now.getSeconds()];
    HEAP32.set(values, fields >> 2);
});
// The subarray is a view of the game's own pixels, not a copy: it shows later drawing too, so a
// page that needs this frame after the call must copy it.
EM_JS(void, js_show_frame, (const uint8_t* rgba, int size, int x, int y, int width, int height), {
    Module.page.showFrame(HEAPU8.subarray(rgba, rgba + size), x, y, width, height);
});
// `rows` null: the rows read as before.
EM_JS(void, js_show_text, (const char* rows, const char* news), {
    Module.page.showText(rows ? UTF8ToString(rows) : null, UTF8ToString(news));
});
EM_JS(int, js_has_files, (), {
    return Module.page.hasFiles() ? 1 : 0;
});
EM_ASYNC_JS(void, js_wait_for_files, (), {
    await Module.page.filesLoaded;
});
EM_JS(int, js_file_count, (), {
    return Module.page.fileNames().length;
});
EM_JS(void, js_file_name, (int index, char* name, int capacity), {
    stringToUTF8(Module.page.fileNames()[index], name, capacity);
});
// An empty file gives 0 and a missing one -1, so the two stay distinct.
EM_JS(int, js_file_size, (const char* name), {
    const bytes = Module.page.readFile(UTF8ToString(name));
    return bytes ? bytes.length : -1;
});
// The buffer must hold as many bytes as js_file_size gave for the same name; no terminator is
// written.
EM_JS(void, js_file_read, (const char* name, char* buffer), {
    HEAPU8.set(Module.page.readFile(UTF8ToString(name)), buffer);
});
// Both contents are copied before the await, since the game's memory may change or move while the
// store is pending. A base_size of -1 means no base at all, while 0 is a base that was empty.
EM_ASYNC_JS(int, js_file_store,
            (const char* name, const char* bytes, int size, const char* base, int base_size), {
    const copy = HEAPU8.slice(bytes, bytes + size);
    const baseCopy = base_size < 0 ? null : HEAPU8.slice(base, base + base_size);
    return (await Module.page.storeFile(UTF8ToString(name), copy, baseCopy)) ? 1 : 0;
});
EM_ASYNC_JS(void, js_wait_for_new_game, (), {
    await Module.page.gameOver();
});
EM_JS(void, js_report_failure, (const char* what), {
    Module.page.failed(UTF8ToString(what));
});
EM_JS(void, js_question, (int asking), {
    Module.page.question(asking !== 0);
});
EM_JS(void, js_tone, (int hertz), {
    Module.page.tone(hertz);
});
// clang-format on

namespace nuerata {

namespace {

// File names the page keeps are short: at most 60 characters before ".dat", each at most four
// bytes of UTF-8 (web/src/files.js refuses others).
constexpr int NAME_CAPACITY = 256;

PaletteChoice chosen_palette = PaletteChoice::pc98;
// The live page, or null between games; nuerata_set_palette reaches it through this.
JsPage* the_page = nullptr;

}  // namespace

JsPage::JsPage() : display_(PixelFormat::rgba, palette_of(chosen_palette)) {
    the_page = this;
}

JsPage::~JsPage() {
    the_page = nullptr;
}

void JsPage::set_palette(const Palette& palette) {
    display_.set_palette(palette);
    // A new palette recolours every pixel, so the whole frame is sent rather than a changed part.
    show_frame({0, 0, FRAME_WIDTH, FRAME_HEIGHT});
}

void JsPage::show_frame(const PixelRect& area) {
    js_show_frame(reinterpret_cast<const uint8_t*>(display_.pixels()), FRAME_HEIGHT * FRAME_PITCH,
                  area.x, area.y, area.width, area.height);
}

void JsPage::present(const TextScreen& screen) {
    const PixelRect changed = display_.update(screen);
    if (!changed.empty()) {
        show_frame(changed);
    }
    // The question comes and goes only with a row that changed.
    if (!reader_.read(screen)) {
        // The pixels have been shown by now; only the text and question steps are skipped.
        return;
    }
    js_show_text(reader_.rows_changed() ? reader_.rows().c_str() : nullptr, reader_.news().c_str());
    const bool asking = asks_yes_or_no(screen);
    // The page hears of a question only when it appears or goes, not at every present.
    if (asking != asking_) {
        asking_ = asking;
        js_question(asking ? 1 : 0);
    }
}

void JsPage::wait(int timeout_ms) {
    js_wait(timeout_ms);
    // Checked after the script has resumed the game, so that the restart leaves as a C++ exception
    // and the objects on the game's stack are destroyed on the way out.
    if (js_take_restart() != 0) {
        throw GameRestart();
    }
}

std::optional<PageKeyEvent> JsPage::take_key_event() {
    for (;;) {
        // stringToUTF8 cuts what does not fit and always terminates: at most 15 bytes of action
        // and 63 of key arrive.
        char action[16];
        char key[64];
        const int shift = js_take_key_event(action, sizeof action, key, sizeof key);
        if (shift < 0) {
            return std::nullopt;
        }
        // An action the game does not know is passed over, as a key it does not know is.
        if (const std::optional<PageKeyAction> named = page_key_action_named(action)) {
            return PageKeyEvent{*named, key, shift != 0};
        }
    }
}

double JsPage::elapsed_ms() {
    return js_elapsed_ms();
}

void JsPage::run_ahead_to(double ms) {
    js_run_ahead_to(ms);
}

DateTime JsPage::local_time() {
    int fields[6];
    js_local_time(fields);
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

int64_t JsPage::calendar_seconds() {
    return static_cast<int64_t>(js_calendar_seconds());
}

std::vector<std::string> JsPage::names() {
    // Once the files are loaded, listing them does not suspend the game.
    if (js_has_files() == 0) {
        js_wait_for_files();
    }
    std::vector<std::string> names;
    const int count = js_file_count();
    for (int i = 0; i < count; ++i) {
        char name[NAME_CAPACITY];
        js_file_name(i, name, NAME_CAPACITY);
        names.emplace_back(name);
    }
    return names;
}

std::optional<std::string> JsPage::read(std::string_view name) {
    const std::string key(name);
    const int size = js_file_size(key.c_str());
    if (size < 0) {
        return std::nullopt;
    }
    // Nothing suspends between asking the size and copying the bytes, so the file cannot change in
    // between and the buffer fits.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    js_file_read(key.c_str(), bytes.data());
    return bytes;
}

bool JsPage::store(std::string_view name, std::string_view bytes,
                   std::optional<std::string_view> base) {
    // A string_view need not end in a terminator, which UTF8ToString looks for, so the name is
    // copied; the contents travel with their sizes instead and may contain zero bytes.
    const std::string key(name);
    return js_file_store(key.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                         base ? base->data() : nullptr,
                         base ? static_cast<int>(base->size()) : -1) != 0;
}

void JsPage::wait_for_new_game() {
    js_wait_for_new_game();
}

void JsPage::report_failure(const char* what) {
    js_report_failure(what);
}

void JsSound::tone_on(int hertz) {
    // A pitch of 0 or less is sent as 0, the same call that tone_off makes.
    js_tone(hertz > 0 ? hertz : 0);
}

void JsSound::tone_off() {
    js_tone(0);
}

}  // namespace nuerata

extern "C" void nuerata_set_palette(const char* name) {
    const std::optional<nuerata::PaletteChoice> choice = nuerata::palette_named(name);
    if (!choice) {
        return;
    }
    // Stored even when no page exists, for the next JsPage to start with. An unknown name has
    // returned already, leaving both the choice and the screen as they were.
    nuerata::chosen_palette = *choice;
    if (nuerata::the_page != nullptr) {
        nuerata::the_page->set_palette(nuerata::palette_of(*choice));
    }
}
