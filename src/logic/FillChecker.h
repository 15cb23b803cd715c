#pragma once

#include "logic/ObjsDataManager.h"
#include "logic/Place.h"

#include <vector>

namespace vantr::game::logic {

class FillMatcher;

// The worst-case fill check of a task made of required objects (each one
// of a list of candidate records) plus a number of objects picked from a
// pool: whether every one of them keeps a free place it fits whatever the
// objects placed before it take.
class FillChecker
{
public:
    // A pick count below 0 (a task listing more than its object count)
    // cannot be filled.
    static bool can_fill(const ObjsDataManager& catalogue,
                         const std::vector<ObjsDataManager::ObjDataList>& required,
                         const ObjsDataManager::ObjDataList& pool, int pick_count,
                         const std::vector<Place>& free_places);

private:
    FillChecker(const ObjsDataManager& catalogue, const std::vector<Place>& free_places);

    // One node per candidate list: the places some record of the list fits.
    void build_required(const std::vector<ObjsDataManager::ObjDataList>& required);
    // One node per pool record: the places it fits.
    void build_optional(const ObjsDataManager::ObjDataList& pool);
    bool check_required(FillMatcher& matcher) const;
    bool check_optional(FillMatcher& matcher, unsigned pick_count) const;
    std::vector<int> fitting_places(const ObjsDataManager::ObjDataList& records) const;

    const ObjsDataManager& m_catalogue;
    const std::vector<Place>& m_free_places;
    std::vector<std::vector<int>> m_required;
    std::vector<std::vector<int>> m_optional;
};

} // namespace vantr::game::logic
