#pragma once

#include "logic/GroupNeed.h"
#include "logic/NeedGraph.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/PlacesMatching.h"

#include <vector>

// The worst-case fill check of the keys task, modelled on the keys
// generator's way of drawing a group's objects: it places every candidate
// of the least shown kind before any candidate twice.
namespace vantr::game::logic {

// Whether every object the group needs (in the generator's group order)
// keeps a free place it fits, whatever the objects drawn before it take.
bool keys_can_fill(const ObjsDataManager& catalogue, const std::vector<GroupNeed>& needs,
                   const std::vector<Place>& free_places);

// The objects the generator surely places for a need (`sure`, repeats
// included) and those among which it picks the rest; answers how many it picks.
int level_need(const GroupNeed& need, ObjsDataManager::ObjDataList& sure, ObjsDataManager::ObjDataList& possible);

// Matches up to `count` possible nodes of `graph`, in order; a node that
// finds no place may take one from an object of another group that can
// move to a free place of its own.
void match_possible(PlacesMatching& matching, const std::vector<NeedGraph>& graphs, const NeedGraph& graph,
                    int count);

} // namespace vantr::game::logic
