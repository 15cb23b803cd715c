// The carving game's completion rule on its own: cuts matched one to one
// against the scaled marks, each within the tolerance box.

#include "minigames/carving/CutIndex.h"
#include "minigames/carving/MarkMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using vantr::carving::CutIndex;
using vantr::carving::marks_matched;
using Points = std::vector<vantr::math::Point2<int>>;

namespace {

// Checks the completion rule apart from the game. A table of small cases pins down how
// marks_matched pairs cuts with marks, and a random comparison checks the box search of CutIndex
// against a plain scan. Both rest on half-open boxes: left and top edges belong to a box, right
// and bottom edges do not.
CutIndex cuts_at(const Points& points)
{
    CutIndex cuts;
    for (const auto& point : points)
        cuts.add(point);
    return cuts;
}

TEST(MarkMatching, CutsMatchMarksOneToOneWithinTheBox)
{
    struct Case
    {
        const char* what;
        Points marks;
        Points cuts;
        float scale, error;
        bool matched;
    };
    // A mark is scaled first and its box laid around the result. In the second case (10, 10) and
    // (30, 5) become (20, 20) and (60, 10); the cuts (19, 21) and (61, 9) lie one pixel off, and
    // their reversed order does not matter. With error 2, a mark at 10 accepts 8 to 11.
    const Case cases[] = {
        {"no marks and no cuts", {}, {}, 1, 3, true},
        {"scaled marks, cuts close by", {{10, 10}, {30, 5}}, {{61, 9}, {19, 21}}, 2, 3, true},
        {"one cut too many", {{10, 10}}, {{10, 10}, {11, 10}}, 1, 3, false},
        {"one cut too few", {{10, 10}, {40, 40}}, {{10, 10}}, 1, 3, false},
        {"a mark without a cut in its box", {{10, 10}, {40, 40}}, {{10, 10}, {44, 40}}, 1, 3, false},
        {"tolerance 0 gives empty boxes", {{10, 10}}, {{10, 10}}, 1, 0, false},
        {"left and top edges are inside", {{10, 10}}, {{8, 8}}, 1, 2, true},
        {"the right edge is outside", {{10, 10}}, {{12, 10}}, 1, 2, false},
        {"the bottom edge is outside", {{10, 10}}, {{10, 12}}, 1, 2, false},
        // Both marks' boxes hold only the first cut; the second lies elsewhere.
        {"two marks sharing one cut", {{10, 10}, {11, 10}}, {{21, 20}, {60, 60}}, 2, 3, false},
        // The first mark takes the shared cut first and must give it up.
        {"a pairing found by re-pairing", {{10, 10}, {6, 10}}, {{12, 10}, {8, 10}}, 1, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marks_matched(c.marks, cuts_at(c.cuts), c.scale, c.scale, c.error), c.matched) << c.what;
}

TEST(MarkMatching, TheIndexFindsWhatAScanOfEveryCutFinds)
{
    // A fixed seed, so a failure can be repeated.
    std::mt19937 random(7);
    // A small range makes repeated points likely among the 400, which exercises the refusal of
    // duplicates.
    std::uniform_int_distribution<int> coordinate(0, 60);
    CutIndex cuts;
    Points points;
    for (int i = 0; i < 400; ++i) {
        const vantr::math::Point2<int> p{coordinate(random), coordinate(random)};
        EXPECT_EQ(cuts.add(p), std::find(points.begin(), points.end(), p) == points.end());
        // Grows only when the index accepted the cut, so a position in points equals the number
        // the index gave that cut.
        if (points.size() < std::size_t(cuts.size()))
            points.push_back(p);
    }
    for (int q = 0; q < 200; ++q) {
        // Boxes may start at -5, before the smallest coordinate, and are 0 to 15 wide and high; a
        // side of 0 must find nothing.
        const int left = coordinate(random) - 5, top = coordinate(random) - 5;
        const int right = left + coordinate(random) / 4, bottom = top + coordinate(random) / 4;
        std::vector<int> expected;
        for (int n = 0; n < int(points.size()); ++n) {
            const auto& p = points[std::size_t(n)];
            if (p.x >= left && p.x < right && p.y >= top && p.y < bottom)
                expected.push_back(n);
        }
        std::vector<int> found = cuts.query(left, top, right, bottom);
        // The scan lists its numbers in ascending order, so the query's result is sorted before
        // comparing.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << left << ' ' << top << ' ' << right << ' ' << bottom;
    }
}

} // namespace
