/*
 * Carries the game's calls to whichever machine is installed, through one pointer that
 * MachineScope sets and puts back. The services reach it by machine(), which throws when none is
 * installed; format_text alone needs no machine. Formatted output is built whole as a string
 * before it goes to the screen.
 */
#include "pc98/machine.hpp"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace nuerata {

namespace {

Machine* installed = nullptr;

std::string format_arguments(const char* format, va_list arguments) {
    char small[256];
    va_list copy;
    // A pass of vsnprintf uses up its argument list, so the first gets a copy and the original
    // stays whole for the second.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) {
        return {};
    }
    // The length leaves out the closing NUL: 255 bytes still fit in the 256, while 256 need the
    // second pass.
    if (static_cast<std::size_t>(length) < sizeof small) {
        return std::string(small, static_cast<std::size_t>(length));
    }
    // The extra byte gives vsnprintf room for its NUL, which resize then cuts off.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::string format_text(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = format_arguments(format, arguments);
    va_end(arguments);
    return text;
}

// Keeping the machine installed before lets scopes nest: when an inner one ends, the outer one's
// machine is back.
MachineScope::MachineScope(Machine& machine) : previous_(installed) {
    installed = &machine;
}

MachineScope::~MachineScope() {
    installed = previous_;
}

Machine& machine() {
    if (installed == nullptr) {
        throw std::logic_error("no machine installed");
    }
    return *installed;
}

void move_to(int column, int row) {
    machine().screen.move_to(column, row);
}

void write_plain(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_arguments(format, arguments);
    va_end(arguments);
    machine().screen.write(text, STYLE_NORMAL, true);
}

void write_styled(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_arguments(format, arguments);
    va_end(arguments);
    Machine& m = machine();
    m.screen.write(text, m.style, false);
}

void put_char(uint8_t byte) {
    Machine& m = machine();
    const char c = static_cast<char>(byte);
    m.screen.write(std::string_view(&c, 1), m.style, false);
}

void set_style(uint16_t style) {
    machine().style = style;
}

void save_region(int left, int top, int right, int bottom, ScreenRegion& buffer) {
    machine().screen.save_region(left, top, right, bottom, buffer);
}

void restore_region(const ScreenRegion& buffer) {
    machine().screen.restore_region(buffer);
}

void clear_screen() {
    machine().screen.clear();
}

void set_cursor_visible(bool on) {
    machine().screen.cursor_visible = on;
}

void set_function_row_visible(bool on) {
    machine().screen.function_row_visible = on;
}

uint16_t wait_key() {
    Machine& m = machine();
    // A keystroke typed ahead skips this step and leaves the flag unset, so the preparation falls
    // to the first call that really has to wait.
    if (!m.sound_prepared && !m.keyboard.has_keystroke()) {
        m.host.present();  // the first screen goes out before the sound output starts opening
        m.sound.prepare();
        m.sound_prepared = true;
    }
    // The host may wake without a keystroke, and take() needs one in the buffer, so the test comes
    // before each wait and again after it.
    while (!m.keyboard.has_keystroke()) {
        m.host.wait_for_keystroke();
    }
    return m.keyboard.take().code;
}

uint8_t sense_key_group(int group) {
    return machine().keyboard.sense_key_group(group);
}

uint8_t shift_state() {
    return machine().keyboard.shift_state();
}

bool key_held(MatrixKey key) {
    // Masking leaves the group's other keys out: for KEY_DOWN, a group 7 of 0x24 (up and down)
    // gives 0x20, so it is held.
    return (sense_key_group(key.group) & key.mask) != 0;
}

void tone_on(int hertz) {
    machine().sound.tone_on(hertz);
}

void tone_off() {
    machine().sound.tone_off();
}

void delay_ms(int ms) {
    machine().host.delay(ms);
}

void click() {
    tone_on(2000);
    // delay_presents(20) is false, so this pause does not show a move that is still half drawn.
    delay_ms(CLICK_MS);
    tone_off();
}

DateTime current_date_time() {
    return machine().host.local_time();
}

int64_t calendar_seconds() {
    return machine().host.calendar_seconds();
}

std::unique_ptr<TextFile> open_text_file(std::string_view name, TextMode mode) {
    return TextFile::open(machine().directory, name, mode);
}

std::vector<std::string> search_data_files() {
    return data_file_names(machine().directory);
}

}  // namespace nuerata
