// The console around the Windows program: its command line as UTF-8, its output in UTF-8, and
// the console window it may not need.
#pragma once

#include <string>
#include <vector>

namespace nuerata {

// The program's arguments, its name first, as UTF-8: from Windows' UTF-16 command line, which
// a narrow argv would give in the system's code page (a folder named 冒険 as "??").
std::vector<std::string> utf8_arguments();

// Makes the console show the program's UTF-8 output: where standard output or standard error is
// a console, its code page is UTF-8 (the one it had comes back at exit) and the stream is
// written in whole pieces, never a character split across two writes.  A pipe or a file gets the
// bytes as they are, the C library's text mode (LF written as CR LF) left out.
void show_utf8_in_console();

// Closes the console window that Windows opened for the program alone, as it does for a console
// program started from the desktop or the Start menu: the game plays in its own window.  A
// console the program shares with the shell it was typed in stays.  Whether it closed one.
bool leave_a_console_of_its_own();

// Shows `message` (UTF-8, one or more lines) in a message box, for a program that has no console
// to write it to.
void show_message_box(const std::string& message);

}  // namespace nuerata
