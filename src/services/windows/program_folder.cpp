/*
 * Asks Windows for the running program's path, doubling the buffer until the path fits, and gives
 * the folder part.
 */
#include "services/windows/program_folder.hpp"

#include <windows.h>

#include <string>

namespace nuerata {

std::filesystem::path program_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        // A path cut short gives the full buffer size, so only a smaller length is whole.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);  // cut short: a longer path
    }
}

}  // namespace nuerata
