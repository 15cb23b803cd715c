/*
 * Records a piece's state and scale after each tick, then checks such a recording. The check cuts
 * the samples into runs of equal state with one index that moves through them, so a phase that is
 * missing, repeated or out of order leaves a wrong remainder. Only then are the lengths and scales
 * of the runs compared.
 */
#include "support/LiftPhases.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace testsupport {

namespace {

constexpr int kResting = 0;
constexpr int kLifting = 1;
constexpr int kTurning = 2;
constexpr int kLowering = 3;

// The samples of one phase from `at` on; `at` moves past them.
std::vector<float> phase(const std::vector<LiftSample>& samples, std::size_t& at, int state)
{
    std::vector<float> scales;
    // A phase that does not start at this index gives an empty list and leaves the index alone.
    for (; at < samples.size() && samples[at].state == state; ++at)
        scales.push_back(samples[at].scale);
    return scales;
}

// Ticks a phase of `seconds` takes: the one that reaches its end moves on.
void expect_ticks(const std::vector<float>& scales, float seconds, float tick_seconds, const char* what)
{
    const float ticks = seconds / tick_seconds;
    // One tick of slack either way: 0.5 seconds at 0.125 a tick is 4, so 3 to 5 samples pass.
    EXPECT_GE(float(scales.size()), ticks - 1.0f) << what;
    EXPECT_LE(float(scales.size()), ticks + 1.0f) << what;
}

} // namespace

std::vector<LiftSample> lift_phases(MiniGameDriver& driver, const std::function<LiftSample()>& sample, int limit)
{
    std::vector<LiftSample> samples;
    // Ticks before testing, so there is at least one sample whatever the limit.
    do {
        driver.tick();
        samples.push_back(sample());
    } while (samples.back().state != kResting && static_cast<int>(samples.size()) < limit);
    return samples;
}

void expect_lift_then_lowering(const std::vector<LiftSample>& samples, float low, float time_up, float time_down,
                               float tick_seconds)
{
    std::size_t at = 0;
    const std::vector<float> lifting = phase(samples, at, kLifting);
    const std::vector<float> turning = phase(samples, at, kTurning);
    const std::vector<float> lowering = phase(samples, at, kLowering);
    // With 4, 3 and 4 samples the index is 11 and the size must be 12.
    ASSERT_EQ(at + 1, samples.size()) << "lifting, turning, lowering, then at rest, each once";
    EXPECT_EQ(samples.back().state, kResting);
    EXPECT_FALSE(turning.empty()) << "the turn plays between";

    expect_ticks(lifting, time_up, tick_seconds, "the lift");
    for (std::size_t i = 0; i < lifting.size(); ++i) {
        EXPECT_GT(lifting[i], i == 0 ? low : lifting[i - 1]) << "rising at lift tick " << i;
        EXPECT_LT(lifting[i], 1.0f) << "lift tick " << i;
    }
    expect_ticks(lowering, time_down, tick_seconds, "the lowering");
    for (std::size_t i = 0; i < lowering.size(); ++i) {
        if (i == 0) {
            // The first lowering sample may still be at full height.
            EXPECT_LE(lowering[i], 1.0f) << "from the top";
        } else {
            EXPECT_LT(lowering[i], lowering[i - 1]) << "falling at lowering tick " << i;
        }
        EXPECT_GT(lowering[i], low) << "lowering tick " << i;
    }
}

} // namespace testsupport
