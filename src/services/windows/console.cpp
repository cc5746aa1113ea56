#include "services/windows/console.hpp"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "services/windows/wide_text.hpp"

namespace nuerata {

namespace {

UINT code_page_before = 0;

void restore_code_page() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::SetConsoleOutputCP(code_page_before);
}

bool is_console(DWORD standard_handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standard_handle), &mode) != 0;
}

}  // namespace

std::vector<std::string> utf8_arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(utf8_from_wide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void show_utf8_in_console() {
    // The bytes as the program writes them, its line ends LF as on every system.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    const bool output = is_console(STD_OUTPUT_HANDLE);
    const bool errors = is_console(STD_ERROR_HANDLE);
    if (!output && !errors) {
        return;
    }
    code_page_before = ::GetConsoleOutputCP();
    if (code_page_before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(restore_code_page);
    }
    // A console given a UTF-8 character in two writes shows two wrong ones.
    if (output) {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    if (errors) {
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 12);
    }
}

bool leave_a_console_of_its_own() {
    DWORD processes[2] = {};
    return ::GetConsoleProcessList(processes, 2) == 1 && ::FreeConsole();
}

void show_message_box(const std::string& message) {
    ::MessageBoxW(nullptr, wide_from_utf8(message).c_str(), L"nuerata", MB_OK | MB_ICONERROR);
}

}  // namespace nuerata
