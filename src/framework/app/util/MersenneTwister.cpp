/*
 * Wraps std::mt19937, so equal seeds give equal sequences.
 */
#include "framework/app/util/MersenneTwister.h"

namespace Vorn {

MersenneTwister::MersenneTwister(uint32_t seed)
{
    Seed(seed);
}

void MersenneTwister::Seed(uint32_t seed)
{
    m_engine.seed(seed == 0 ? kDefaultSeed : seed);
}

uint32_t MersenneTwister::Next()
{
    return static_cast<uint32_t>(m_engine());
}

MersenneTwister& MersenneTwister::Instance()
{
    // Starts from the default seed, so the sequence repeats from run to run until SeedRandom is
    // called.
    static MersenneTwister generator;
    return generator;
}

void SeedRandom(uint32_t seed)
{
    MersenneTwister::Instance().Seed(seed);
}

} // namespace Vorn
