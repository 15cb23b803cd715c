/*
 * Times text conversion between the ANSI code page, wide characters and UTF-8, in four directions
 * over one sample line. Each benchmark prepares its input before the loop, the wide and UTF-8
 * inputs being converted from the same ANSI sample, and times only the conversion, including the
 * making of the returned string.
 */
#include "platform/system/CodePage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A line of mixed Latin and Cyrillic text, as the game draws it.
std::string sample_line()
{
    std::string line;
    // Eight repeats of 31 bytes give 248 bytes, of which 18 in every 31 lie outside ASCII.
    for (int i = 0; i < 8; ++i)
        line += "Level 3: \xCD\xE0\xE9\xE4\xE8\xF2\xE5 \xE2\xF1\xE5 \xEF\xF0\xE5\xE4\xEC\xE5\xF2\xFB! ";
    return line;
}

void BM_AnsiToWide(benchmark::State& state)
{
    const std::string ansi = sample_line();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ansi_to_wide(ansi));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ansi.size()));
}
BENCHMARK(BM_AnsiToWide);

void BM_WideToAnsi(benchmark::State& state)
{
    const std::wstring wide = platform::ansi_to_wide(sample_line());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::wide_to_ansi(wide));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wide.size()));
}
BENCHMARK(BM_WideToAnsi);

void BM_Utf8ToAnsi(benchmark::State& state)
{
    const std::string utf8 = platform::ansi_to_utf8(sample_line());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::utf8_to_ansi(utf8));
    // Counts input bytes: Cyrillic letters take two bytes in UTF-8, so the 248-byte sample counts
    // as 392 here.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_Utf8ToAnsi);

void BM_AnsiToUtf8(benchmark::State& state)
{
    const std::string ansi = sample_line();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ansi_to_utf8(ansi));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ansi.size()));
}
BENCHMARK(BM_AnsiToUtf8);

} // namespace
