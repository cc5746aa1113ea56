// The tables the game builds on their first use instead of carrying them: CP932 from Unicode,
// built from the table to Unicode when the first UTF-8 card file is read, and the wide glyphs,
// joined from their two halves when the first frame is drawn.  Each is a one-time cost.
#include <benchmark/benchmark.h>

#include "services/pixels/font.hpp"
#include "text/cp932_table.hpp"

namespace nuerata {
namespace {

void cp932_from_unicode_table(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(cp932_codes_by_code_point());
    }
}
BENCHMARK(cp932_from_unicode_table)->Unit(benchmark::kMicrosecond);

void wide_glyph_table(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(wide_font_glyphs());
    }
}
BENCHMARK(wide_glyph_table)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuerata
