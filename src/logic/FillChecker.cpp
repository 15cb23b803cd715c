/*
 * Decides whether a task can be placed however unluckily its objects land. Each object's fitting
 * places become a node, and a matcher counts how many of those places the other objects could
 * occupy at once. If they can occupy them all, the task fails. Cheap counts come first, so the
 * matching runs only for objects with few places.
 */
#include "logic/FillChecker.h"

#include "logic/FillMatcher.h"
#include "logic/TaskGeneration.h"

#include <algorithm>

namespace vantr::game::logic {

FillChecker::FillChecker(const ObjsDataManager& catalogue, const std::vector<Place>& free_places)
    : m_catalogue(catalogue), m_free_places(free_places)
{
}

bool FillChecker::can_fill(const ObjsDataManager& catalogue, const std::vector<ObjsDataManager::ObjDataList>& required,
                           const ObjsDataManager::ObjDataList& pool, int pick_count,
                           const std::vector<Place>& free_places)
{
    if (pick_count < 0)
        return false;
    FillChecker checker(catalogue, free_places);
    checker.build_required(required);
    checker.build_optional(pool);
    // Required nodes first, then the pool: pool record i is node m_required.size() + i, which
    // check_optional() counts on.
    std::vector<std::vector<int>> nodes = checker.m_required;
    nodes.insert(nodes.end(), checker.m_optional.begin(), checker.m_optional.end());
    FillMatcher matcher(int(free_places.size()), std::move(nodes));
    return checker.check_required(matcher) && checker.check_optional(matcher, unsigned(pick_count));
}

// A place is listed once however many records fit it, so the list's size is the number of places
// the checks compare.
std::vector<int> FillChecker::fitting_places(const ObjsDataManager::ObjDataList& records) const
{
    std::vector<int> places;
    for (std::size_t p = 0; p < m_free_places.size(); ++p)
        if (std::any_of(records.begin(), records.end(), [&](const std::shared_ptr<ObjData>& record) {
                return obj_fits_place(m_catalogue, *record, m_free_places[p]);
            }))
            places.push_back(int(p));
    return places;
}

void FillChecker::build_required(const std::vector<ObjsDataManager::ObjDataList>& required)
{
    for (const auto& candidates : required)
        m_required.push_back(fitting_places(candidates));
}

void FillChecker::build_optional(const ObjsDataManager::ObjDataList& pool)
{
    for (const auto& record : pool)
        m_optional.push_back(fitting_places({record}));
}

bool FillChecker::check_required(FillMatcher& matcher) const
{
    for (std::size_t i = 0; i < m_required.size(); ++i) {
        const std::size_t own = m_required[i].size();
        // At most i objects come earlier, each taking one place: the object at index 3 with four
        // places needs no matching.
        if (own > i)
            continue;
        matcher.restrict_to(int(i));
        std::size_t matched = 0;
        for (std::size_t j = 0; j < i; ++j)
            matched += matcher.match(int(j)) ? 1 : 0;
        if (matched >= own)
            return false;
    }
    return true;
}

bool FillChecker::check_optional(FillMatcher& matcher, unsigned pick_count) const
{
    if (m_optional.size() < pick_count)
        return false;
    const std::size_t required = m_required.size();
    for (std::size_t i = 0; i < m_optional.size(); ++i) {
        const std::size_t own = m_optional[i].size();
        // Others are at most all the required ones and pick_count - 1 picks. Two required and
        // three picks make four, so five places are enough.
        if (own >= pick_count + required)
            continue;
        const int node = int(required + i);
        matcher.restrict_to(node);
        std::size_t matched = 0;
        for (std::size_t j = 0; j < required; ++j)
            matched += matcher.match(int(j)) ? 1 : 0;
        // The same count, now with only those required objects that can really sit on these places
        // together.
        if (own >= pick_count + matched)
            continue;
        // Here own - matched is at most pick_count - 1, so the other picks are enough to fill what
        // is left, if they fit.
        for (std::size_t j = 0; j < m_optional.size(); ++j)
            if (j != i)
                matched += matcher.match(int(required + j)) ? 1 : 0;
        if (matched >= own)
            return false;
    }
    return true;
}

} // namespace vantr::game::logic
