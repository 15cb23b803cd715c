// Breaking a long text into lines: a dialogue page of about 4,000
// characters laid out at the width of a dialog box, with a system font.

#include "framework/resources/SysFont.h"
#include "lumora/gui/TextSpot.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void LongTextLayout(benchmark::State& state)
{
    Vorn::SysFont font("DejaVu Sans", 14, false, false, false);
    std::wstring text;
    while (text.size() < 4000)
        text += L"The lantern swung above the hidden door while the clock struck nine. ";
    vantr::lumora::TextSpot spot;
    spot.set_font(&font);
    spot.set_text(text);
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        spot.set_dimensions({width, 0});
        benchmark::DoNotOptimize(spot.lines().size());
        spot.set_dimensions({0, 0}); // the next round breaks afresh
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(LongTextLayout)->Arg(300)->Arg(800);
