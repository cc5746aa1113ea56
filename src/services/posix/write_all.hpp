// Writes that go on until every byte is written: a signal that cuts a write short is no failure.
// Async-signal-safe, so that a signal handler may give the terminal back with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nuerata {

// Writes `bytes` to `descriptor` at its file position and gives how many were written: all of
// them, or fewer when a write failed, with errno saying why (EAGAIN: a descriptor that does not
// block has no room now).
std::size_t write_all(int descriptor, std::string_view bytes);

// The same at `offset` of the file, whatever its file position.
std::size_t write_all_at(int descriptor, std::string_view bytes, uint64_t offset);

}  // namespace nuerata
