// The carving game's completion test, which the host asks every frame: 2,000
// marks of one instrument on a 400 x 300 work piece, each cut a little off
// its mark, matched one to one within the tolerance.
#include "minigames/carving/CutIndex.h"
#include "minigames/carving/MarkMatching.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kMarks = 2000;

void BM_CarvingCompletionTest(benchmark::State& state)
{
    // Marks on a 50 x 40 grid of the 200 x 150 reference, the work piece
    // twice its size; every cut lies one pixel off.
    std::vector<vantr::math::Point2<int>> marks;
    vantr::carving::CutIndex cuts;
    for (int i = 0; i < kMarks; ++i) {
        const vantr::math::Point2<int> mark{(i % 50) * 4, (i / 50) * 3};
        marks.push_back(mark);
        cuts.add({mark.x * 2 + 1, mark.y * 2 - 1});
    }
    for (auto _ : state) {
        const bool matched = vantr::carving::marks_matched(marks, cuts, 2.0f, 2.0f, 6.0f);
        benchmark::DoNotOptimize(matched);
        if (!matched)
            state.SkipWithError("the cuts should match");
    }
}
BENCHMARK(BM_CarvingCompletionTest);

} // namespace
