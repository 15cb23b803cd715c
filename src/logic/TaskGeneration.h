#pragma once

#include "logic/GeneratedObjs.h"
#include "logic/KeysHolder.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "logic/PlaceObjChoice.h"
#include "logic/PlacedObj.h"
#include "platform/system/Rand.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The operations every generator of required objects shares: the pool of
// objects that may be placed at random, the final presentation of an
// object, random choices of places and objects, and the thinning of objects
// that are not always present. Every random choice is platform::rand()
// modulo the number of choices, in the order written here: generated levels
// repeat for a seed only as long as that order holds.
namespace vantr::game::logic {

using ObjDataList = ObjsDataManager::ObjDataList;
// Catalogue name to record, in byte-wise name order.
using ObjsDataMap = std::map<std::string, std::shared_ptr<ObjData>>;

// Drops place `index` by moving the last place into its slot: the order of
// the rest changes, so callers remove several places from the highest index down.
void remove_place_unordered(std::vector<Place>& places, std::size_t index);

// min(k, n) of the n entries without repetition, in the order chosen: each
// draw takes a random entry of what is left and moves the last one into its slot.
template <class T>
std::vector<T> random_subset(std::vector<T> entries, std::size_t k)
{
    std::vector<T> chosen;
    while (chosen.size() < k && !entries.empty()) {
        const std::size_t index = std::size_t(platform::rand()) % entries.size();
        chosen.push_back(std::move(entries[index]));
        if (index + 1 != entries.size())
            entries[index] = std::move(entries.back());
        entries.pop_back();
    }
    return chosen;
}

std::vector<std::string> random_strings(const std::vector<std::string>& strings, std::size_t k);

// The score group of the object the place's creation record names.
void set_score_group(int n, Place& place);

// Whether the record's presentation holds every key of the place.
bool obj_fits_place(const ObjsDataManager& catalogue, const ObjData& record, const Place& place);

// Randomable records without the item flag that hold every key of `keys`
// (with none given, every such record whose key test passes, so no
// dynamic record).
ObjsDataMap make_objs_data_map(const ObjsDataManager& catalogue, const KeysHolder& keys);
ObjsDataMap make_objs_data_map(const ObjsDataManager& catalogue);
// The pool's records in name order.
ObjDataList objs_data_of_map(const ObjsDataMap& map);

// The presentation of the object's record; empty, after a soft check, when
// the catalogue lacks the record or its presentation.
std::shared_ptr<PresentationData> data_of_final_presentation(const ObjsDataManager& catalogue,
                                                             const std::string& obj_name);
// Its file name and title key; empty when there is none.
std::string final_presentation_file_name(const ObjsDataManager& catalogue, const std::string& obj_name);
std::string final_presentation_title_key(const ObjsDataManager& catalogue, const std::string& obj_name);

// Drop every record whose presentation has the title key, or is the presentation.
void remove_objs_with_title_key(const ObjsDataManager& catalogue, ObjDataList& records, const std::string& title_key);
void remove_objs_with_presentation_name(ObjDataList& records, const std::string& presentation_name);

// Draws a record, then one of the places it fits, whose creation record
// then names it: (place index, record index). A record that fits no place
// leaves `records` for good and another is drawn; (-1, -1) when none is left.
std::pair<int, int> random_place_for_objs(const ObjsDataManager& catalogue, ObjDataList& records,
                                          std::vector<Place>& places);

// A random empty place that some record fits, and one of those records;
// `places` is not changed.
PlaceObjChoice choose_place_and_obj(const ObjsDataManager& catalogue, const ObjDataList& records,
                                    const std::vector<Place>& places);
// The same among the records without the item flag whose presentation has
// the title key (or is the presentation), randomable or not.
PlaceObjChoice choose_place_and_obj_by_title_key(const ObjsDataManager& catalogue, const std::vector<Place>& places,
                                                 const std::string& title_key);
PlaceObjChoice choose_place_and_obj_by_presentation_name(const ObjsDataManager& catalogue,
                                                         const std::vector<Place>& places,
                                                         const std::string& presentation_name);

// Puts a random record on a random place it fits (random_place_for_objs),
// appends its creation record once per window to `result`, and removes the
// record and the place from the vectors.
PlacedObj place_random_obj(const ObjsDataManager& catalogue, GeneratedObjs& result, ObjDataList& records,
                           std::vector<Place>& places, int window_count);
std::shared_ptr<ObjData> place_random_obj_data(const ObjsDataManager& catalogue, GeneratedObjs& result,
                                               ObjDataList& records, std::vector<Place>& places, int window_count);

// Removes (100 - percentage) per cent of the objects whose `everpresents`
// flag is clear (one flag per entry of result.objs), counted over all of
// them but chosen only among those the task list does not need.
void remove_not_everpresent_objs(GeneratedObjs& result, std::vector<bool> everpresents,
                                 float not_everpresent_objects_percentage, const ObjsDataManager& catalogue);

} // namespace vantr::game::logic
