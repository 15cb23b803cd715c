#include "framework/graphics/AspectRatio.h"

#include <gtest/gtest.h>

using Vorn::AspectRatio;

TEST(AspectRatioTest, SetReducesAndNarrowerComparesWithIntegerDivision)
{
    const struct {
        int width, height;
        AspectRatio reduced;
    } sizes[] = {{1024, 768, {4, 3}}, {1920, 1080, {16, 9}}, {1280, 1024, {5, 4}}, {7, 5, {7, 5}}, {0, 0, {0, 0}}};
    for (const auto& s : sizes) {
        AspectRatio ratio;
        ratio.Set(s.width, s.height);
        EXPECT_EQ(ratio, s.reduced) << s.width << "x" << s.height;
    }

    const struct {
        AspectRatio a, b;
        bool narrower;
    } pairs[] = {
        {{4, 3}, {16, 9}, true}, {{4, 3}, {5, 4}, false}, {{4, 3}, {4, 3}, false},
        {{16, 10}, {16, 9}, true},  // 16 * 9 / 10 = 14 < 16
        {{4, 3}, {0, 0}, false},    // no ratio: never narrower, no division by zero
    };
    for (const auto& p : pairs)
        EXPECT_EQ(p.a.IsNarrowerThan(p.b), p.narrower) << p.a.mNumerator << ":" << p.a.mDenominator << " vs "
                                                       << p.b.mNumerator << ":" << p.b.mDenominator;
}
