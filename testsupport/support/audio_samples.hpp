// What a sound output played, read back from the file SDL's disk audio driver writes: signed
// 16-bit mono samples, silence as zeros.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nuerata::testing_support {

// A stretch of sound between silences.
struct Burst {
    double start_ms = 0;
    double length_ms = 0;
    double hertz = 0;  // from the sign changes of the wave
    int peak = 0;
};

// The samples of `file` so far (the driver may still be writing it); none when it is missing.
std::vector<int16_t> read_samples(const std::filesystem::path& file);

// The bursts of sound in `samples` played at `rate` samples a second.  At least a millisecond
// of silence ends a burst.
std::vector<Burst> find_bursts(const std::vector<int16_t>& samples, int rate);

}  // namespace nuerata::testing_support
