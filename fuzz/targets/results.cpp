// The results file, "saves/results.bin": the best-results table and the
// levels' results, read as the session reads it; then the tables are shown
// and a result added, which writes the file again.
#include "core/GameScoreResult.h"
#include "core/ResultEntry.h"
#include "core/ResultsManager.h"
#include "support/FuzzPlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::FuzzPlayer& world = fuzzsupport::FuzzPlayer::get();
    vantr::game::core::ResultsManager& results = world.session().results_manager();
    results.load(world.write("saves/results.bin", data, size));
    const std::vector<vantr::game::core::ResultEntry> best = world.session().best_results(10);
    for (std::size_t row = 1; row < best.size(); ++row)
        best[row].result->worse_than(*best[row - 1].result);
    for (const char* level : {"0;0", "0;1", "1;0"})
        results.level_results(vantr::InternedString(std::string(level)), 10);
    world.session().add_result(
        vantr::game::core::ResultEntry("Ann", std::make_shared<vantr::game::core::GameScoreResult>(10)));
    return 0;
}
