/*
 * Turns raw sound output into a list of bursts that a test can compare with the notes it expects.
 * The file's bytes become samples first, then one pass cuts them at silences and measures each
 * stretch. Nothing is kept between calls.
 */
#include "support/audio_samples.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/files.hpp"

namespace nuerata::testing_support {

namespace {

// At least this much silence ends a burst.
constexpr double kSilenceMs = 1.0;

}  // namespace

std::vector<int16_t> read_samples(const std::filesystem::path& file) {
    const std::string bytes = read_file(file);
    // The division drops an odd last byte, half a sample still being written.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    if (!samples.empty()) {
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    }
    return samples;
}

std::vector<Burst> find_bursts(const std::vector<int16_t>& samples, int rate) {
    const double ms_per_sample = 1000.0 / rate;
    // In whole samples, rounded down: at a rate of 22050, 22 zeros end a burst.
    const auto silence = static_cast<std::size_t>(kSilenceMs / ms_per_sample);
    std::vector<Burst> bursts;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t end = i;  // one past the last sound sample
        int sign_changes = 0;
        int peak = 0;
        // A shorter run of zeros, such as a wave crossing zero, stays inside the burst.
        for (std::size_t quiet = 0; i < samples.size() && quiet < silence; ++i) {
            if (samples[i] == 0) {
                ++quiet;
                continue;
            }
            quiet = 0;
            // Compares with the last sample that was not zero, so zeros between two half waves
            // hide no change.
            if (i > start && (samples[i] > 0) != (samples[end - 1] > 0)) {
                ++sign_changes;
            }
            // Widened first, as 32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int{samples[i]}));
            end = i + 1;
        }
        const double length_ms = static_cast<double>(end - start) * ms_per_sample;
        // A cycle has two sign changes: 20 in 10 ms make 1000 Hz.
        bursts.push_back({static_cast<double>(start) * ms_per_sample, length_ms,
                          sign_changes / 2.0 / (length_ms / 1000.0), peak});
    }
    return bursts;
}

}  // namespace nuerata::testing_support
