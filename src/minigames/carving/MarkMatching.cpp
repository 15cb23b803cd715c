#include "minigames/carving/MarkMatching.h"

#include "minigames/carving/CutIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantr::carving {

namespace {

// A box corner truncated toward zero; corners beyond the int range stop at
// its ends, so a huge tolerance cannot overflow the conversion.
int corner(float value)
{
    constexpr float low = float(std::numeric_limits<int>::min());
    constexpr float high = 2147483520.0f; // the largest float below 2^31
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, low, high));
}

// Kuhn's augmenting paths between marks and the cuts in their boxes.
class Matching
{
public:
    Matching(const std::vector<std::vector<int>>& candidates, int cut_count)
        : m_candidates(candidates), m_mark_of_cut(std::size_t(cut_count), -1), m_visited(std::size_t(cut_count))
    {
    }

    // Pairs every mark, re-pairing earlier ones along augmenting paths.
    bool pair_all()
    {
        for (int mark = 0; mark < int(m_candidates.size()); ++mark) {
            std::fill(m_visited.begin(), m_visited.end(), false);
            if (!augment(mark))
                return false;
        }
        return true;
    }

private:
    bool augment(int mark)
    {
        for (const int cut : m_candidates[std::size_t(mark)]) {
            if (m_visited[std::size_t(cut)])
                continue;
            m_visited[std::size_t(cut)] = true;
            const int holder = m_mark_of_cut[std::size_t(cut)];
            if (holder < 0 || augment(holder)) {
                m_mark_of_cut[std::size_t(cut)] = mark;
                return true;
            }
        }
        return false;
    }

    const std::vector<std::vector<int>>& m_candidates;
    std::vector<int> m_mark_of_cut;
    std::vector<bool> m_visited;
};

} // namespace

bool marks_matched(const std::vector<math::Point2<int>>& marks, const CutIndex& cuts, float sx, float sy, float error)
{
    if (int(marks.size()) != cuts.size())
        return false;
    std::vector<std::vector<int>> candidates;
    candidates.reserve(marks.size());
    for (const math::Point2<int>& mark : marks) {
        const float x = float(mark.x) * sx;
        const float y = float(mark.y) * sy;
        candidates.push_back(cuts.query(corner(x - error), corner(y - error), corner(x + error), corner(y + error)));
        if (candidates.back().empty())
            return false;
    }
    return Matching(candidates, cuts.size()).pair_all();
}

} // namespace vantr::carving
