#pragma once

namespace platform {

// The C runtime's pseudo-random generator with its exact sequence, so that
// random layouts and recorded demos repeat on every machine:
// state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF.
constexpr int kRandMax = 0x7FFF;

void srand(unsigned int seed);
int rand();
// The generator's state now: equal before and after some code when it drew
// nothing (srand of it goes back to that point of the sequence).
unsigned int rand_state();

} // namespace platform
