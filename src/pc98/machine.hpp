// The emulated PC-98 and its MS-DOS services, as the game calls them.
//
// A Machine ties the console (the screen and keyboard models) to a host, a sound driver and a
// current directory; pc98/host.hpp says who builds what and what each part may do.  The game
// runs on the machine installed with `MachineScope`; the functions below are its only way to
// the console, the keyboard, the beeper, the clock and the files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc98/files.hpp"
#include "pc98/host.hpp"
#include "pc98/keyboard.hpp"
#include "pc98/sound_driver.hpp"
#include "pc98/text_file.hpp"
#include "pc98/text_screen.hpp"

namespace nuerata {

struct Machine {
    Machine(Console& console, Host& host_, SoundDriver& sound_, Directory& directory_)
        : screen(console.screen),
          keyboard(console.keyboard),
          host(host_),
          sound(sound_),
          directory(directory_) {}

    TextScreen& screen;
    Keyboard& keyboard;
    Host& host;
    SoundDriver& sound;
    Directory& directory;
    uint16_t style = STYLE_NORMAL;  // the style last set, for styled output
    bool sound_prepared = false;    // the sound driver was told the player is awaited
};

// Installs a machine for the game for the lifetime of the scope.
class MachineScope {
  public:
    explicit MachineScope(Machine& machine);
    ~MachineScope();
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

  private:
    Machine* previous_;
};

Machine& machine();

// Formatted text, as the C library formats it ("%s", "%d", "%2d", "%02d" and the like).
std::string format_text(const char* format, ...) __attribute__((format(__printf__, 1, 2)));

// Console.
void move_to(int column, int row);
// Formatted output ("%s", "%d", "%4d", "%2d", "%02d" and the like) in the normal style; "\n"
// starts the next row at the left edge.
void write_plain(const char* format, ...) __attribute__((format(__printf__, 1, 2)));
// The same in the style last set; "\n" moves down one row in the same column.
void write_styled(const char* format, ...) __attribute__((format(__printf__, 1, 2)));
// One byte in the style last set; a lead byte is held until the next byte completes it.
void put_char(uint8_t byte);
void set_style(uint16_t style);
void save_region(int left, int top, int right, int bottom, ScreenRegion& buffer);
void restore_region(const ScreenRegion& buffer);
void clear_screen();
void set_cursor_visible(bool on);
void set_function_row_visible(bool on);

// Keyboard.
uint16_t wait_key();
uint8_t sense_key_group(int group);
uint8_t shift_state();
// Whether `key` was held at the last keystroke taken.
bool key_held(MatrixKey key);

// Sound and time.
void tone_on(int hertz);
void tone_off();
void delay_ms(int ms);
// The game's feedback sound: a 2,000 Hz tone for 20 ms.
void click();
DateTime current_date_time();
int64_t calendar_seconds();

// Files of the current directory.
std::unique_ptr<TextFile> open_text_file(std::string_view name, TextMode mode);
// The card data files' names in the directory's order, which the chooser puts in its own.
std::vector<std::string> search_data_files();

}  // namespace nuerata
