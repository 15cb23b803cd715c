#pragma once

#include <cstdint>
#include <random>

namespace Vorn {

// The framework's random generator (MT19937). A seed of 0 stands for 4357,
// the default.
class MersenneTwister
{
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    explicit MersenneTwister(uint32_t seed = kDefaultSeed);

    void Seed(uint32_t seed);
    uint32_t Next();

    // The one generator of the process.
    static MersenneTwister& Instance();

private:
    std::mt19937 m_engine;
};

// Reseeds the process's generator.
void SeedRandom(uint32_t seed);

} // namespace Vorn
