// The statistics file, "saves/stats.dat", read as the game reads it at its
// start and written again as it is when the game ends.
#include "core/StatsFile.h"
#include "support/FuzzPlayer.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::FuzzPlayer& world = fuzzsupport::FuzzPlayer::get();
    world.write("saves/stats.dat", data, size);
    vantr::game::core::StatsFile::load(world.session());
    world.session().level_stats();
    vantr::game::core::StatsFile::save(world.session());
    return 0;
}
