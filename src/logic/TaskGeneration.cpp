/*
 * Helps task generators pick objects and places at random, and thins out the generated result. Two
 * ways of choosing exist: random_place_for_objs picks a record first and edits the caller's lists,
 * while choose_place_and_obj picks a place first and changes nothing. place_random_obj builds on
 * the first, creating the objects and then removing the used record and place. Removal fills the
 * gap with the last entry, so list order is not kept and indexes held across a removal need care.
 */
#include "logic/TaskGeneration.h"

#include "logic/TasksList.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

// Drops entry `index` by moving the last entry into its slot.
template <class T>
void remove_unordered(std::vector<T>& entries, std::size_t index)
{
    // The test avoids moving the last entry onto itself. Removing index 1 from a, b, c, d leaves
    // a, d, c.
    if (index + 1 != entries.size())
        entries[index] = std::move(entries.back());
    entries.pop_back();
}

std::size_t random_index(std::size_t count)
{
    // The count is a divisor and must not be zero; the callers here test for an empty list first.
    return std::size_t(platform::rand()) % count;
}

} // namespace

void remove_place_unordered(std::vector<Place>& places, std::size_t index)
{
    remove_unordered(places, index);
}

std::vector<std::string> random_strings(const std::vector<std::string>& strings, std::size_t k)
{
    return random_subset(strings, k);
}

void set_score_group(int n, Place& place)
{
    // The number sits in the creation data, so it is copied into every object made from this
    // place.
    place.m_obj_creation_data.number = n;
}

bool obj_fits_place(const ObjsDataManager& catalogue, const ObjData& record, const Place& place)
{
    return record.contain_keys(catalogue, place.keys);
}

ObjsDataMap make_objs_data_map(const ObjsDataManager& catalogue, const KeysHolder& keys)
{
    ObjsDataMap map;
    for (const auto& record : catalogue.objs_data_with_keys(keys, true, true))
        map.emplace(record->name, record);
    return map;
}

ObjsDataMap make_objs_data_map(const ObjsDataManager& catalogue)
{
    return make_objs_data_map(catalogue, KeysHolder());
}

ObjDataList objs_data_of_map(const ObjsDataMap& map)
{
    ObjDataList records;
    records.reserve(map.size());
    for (const auto& [name, record] : map)
        records.push_back(record);
    return records;
}

std::shared_ptr<PresentationData> data_of_final_presentation(const ObjsDataManager& catalogue,
                                                             const std::string& obj_name)
{
    const ProfileScope scope("data_of_final_presentation");
    // Each lookup is preceded by its existence check; a failure is reported and gives a null
    // pointer, which the two functions below turn into an empty string.
    if (!catalogue.exist(obj_name)) {
        expect_failed("objs_data_manager.exist(obj_name)");
        return {};
    }
    const std::string presentation_name = catalogue.obj_presentation_name(obj_name);
    if (!catalogue.presentation_exists(presentation_name)) {
        expect_failed("objs_data_manager.presentation_exists(presentation_name)");
        return {};
    }
    return catalogue.presentation_data(presentation_name);
}

std::string final_presentation_file_name(const ObjsDataManager& catalogue, const std::string& obj_name)
{
    const auto data = data_of_final_presentation(catalogue, obj_name);
    return data ? data->file_name : std::string();
}

std::string final_presentation_title_key(const ObjsDataManager& catalogue, const std::string& obj_name)
{
    const auto data = data_of_final_presentation(catalogue, obj_name);
    return data ? data->title_key : std::string();
}

void remove_objs_with_title_key(const ObjsDataManager& catalogue, ObjDataList& records, const std::string& title_key)
{
    // Going backwards makes the unordered removal correct: the entry moved into slot i comes from
    // the end and has already been tested, so none is skipped.
    for (std::size_t i = records.size(); i-- > 0;)
        if (catalogue.record_title_key(*records[i]) == title_key)
            remove_unordered(records, i);
}

void remove_objs_with_presentation_name(ObjDataList& records, const std::string& presentation_name)
{
    for (std::size_t i = records.size(); i-- > 0;)
        if (records[i]->presentation_name() == presentation_name)
            remove_unordered(records, i);
}

std::pair<int, int> random_place_for_objs(const ObjsDataManager& catalogue, ObjDataList& records,
                                          std::vector<Place>& places)
{
    while (!records.empty() && !places.empty()) {
        // Drawn again on each pass, because dropping a record changes both the count and the
        // positions.
        const std::size_t r = random_index(records.size());
        std::vector<std::size_t> fitting;
        for (std::size_t p = 0; p < places.size(); ++p)
            if (obj_fits_place(catalogue, *records[r], places[p]))
                fitting.push_back(p);
        if (fitting.empty()) {
            // The places do not change inside this loop, so a record that fits none would fail
            // again. Dropping it from the caller's list also guarantees that the loop ends.
            remove_unordered(records, r);
            continue;
        }
        const std::size_t p = fitting[random_index(fitting.size())];
        // The place is marked with the object's name but stays in the list; removing it is left to
        // the caller.
        places[p].m_obj_creation_data.obj_name = records[r]->name;
        // The record index refers to the list as it is now, after any drops.
        return {int(p), int(r)};
    }
    return {-1, -1};
}

PlaceObjChoice choose_place_and_obj(const ObjsDataManager& catalogue, const ObjDataList& records,
                                    const std::vector<Place>& places)
{
    struct Candidate
    {
        // The index in `places`, kept because `kept` skips places and its own positions do not
        // match.
        std::size_t place;
        std::vector<const ObjData*> records;
    };
    std::vector<Candidate> kept;
    for (std::size_t p = 0; p < places.size(); ++p) {
        // A place that already has an object name is taken.
        if (!places[p].obj_name().empty())
            continue;
        Candidate candidate{p, {}};
        for (const auto& record : records)
            if (obj_fits_place(catalogue, *record, places[p]))
                candidate.records.push_back(record.get());
        if (!candidate.records.empty())
            kept.push_back(std::move(candidate));
    }
    if (kept.empty())
        return {};
    // The place is drawn before the record, so records do not have equal chances: if one place
    // fits 1 record and another fits 9, the first record comes up about half the time and each of
    // the others about once in 18.
    const Candidate& chosen = kept[random_index(kept.size())];
    const ObjData& record = *chosen.records[random_index(chosen.records.size())];
    return {true, int(chosen.place), record.name};
}

PlaceObjChoice choose_place_and_obj_by_title_key(const ObjsDataManager& catalogue, const std::vector<Place>& places,
                                                 const std::string& title_key)
{
    return choose_place_and_obj(catalogue, catalogue.objs_data_with_title_key(title_key, false, true), places);
}

PlaceObjChoice choose_place_and_obj_by_presentation_name(const ObjsDataManager& catalogue,
                                                         const std::vector<Place>& places,
                                                         const std::string& presentation_name)
{
    return choose_place_and_obj(catalogue, catalogue.objs_data_with_presentation(presentation_name, false, true),
                                places);
}

PlacedObj place_random_obj(const ObjsDataManager& catalogue, GeneratedObjs& result, ObjDataList& records,
                           std::vector<Place>& places, int window_count)
{
    // May shorten `records` even when it finds nothing, since records that fit no place are
    // dropped on the way.
    const auto [p, r] = random_place_for_objs(catalogue, records, places);
    if (p < 0)
        return {};
    const Place& place = places[std::size_t(p)];
    // The records come from the catalogue: a missing one is a catalogue
    // changed under the generator, and its object is still created.
    if (!catalogue.exist(place.obj_name()))
        expect_failed("objs_data_manager.exist(place.obj_name())");
    // One object per window, equal except for the window number; a count of zero adds none but
    // still uses up the record and the place.
    for (int window = 0; window < window_count; ++window)
        result.objs.emplace_back(place.obj_name(), place.m_obj_creation_data, window);
    // Copied before the removals, because `place` refers to a slot that the next line overwrites
    // or destroys.
    PlacedObj placed{records[std::size_t(r)], place};
    remove_place_unordered(places, std::size_t(p));
    remove_unordered(records, std::size_t(r));
    return placed;
}

std::shared_ptr<ObjData> place_random_obj_data(const ObjsDataManager& catalogue, GeneratedObjs& result,
                                               ObjDataList& records, std::vector<Place>& places, int window_count)
{
    return place_random_obj(catalogue, result, records, places, window_count).obj_data;
}

void remove_not_everpresent_objs(GeneratedObjs& result, std::vector<bool> everpresents,
                                 float not_everpresent_objects_percentage, const ObjsDataManager& catalogue)
{
    std::vector<ObjCreationData>& objs = result.objs;
    const std::size_t objs_num = objs.size();
    // The flags are matched to the objects by index, so with different lengths nothing is removed.
    if (!VANTR_EXPECT(objs_num == everpresents.size()))
        return;
    unsigned d = 0;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < objs_num; ++i) {
        // The task list is asked about every object, whatever its flag.
        const bool needed = result.tasks_list && result.tasks_list->contains_obj(objs[i].obj_name, catalogue);
        if (everpresents[i])
            continue;
        // Objects the task needs are counted too, although they never become candidates, so they
        // raise the number to remove without being removed themselves.
        ++d;
        if (!needed)
            candidates.push_back(i);
    }
    // A percentage outside 0 to 100 would make the count negative or
    // larger than the objects there are.
    const double percentage = std::clamp(double(not_everpresent_objects_percentage), 0.0, 100.0);
    // The percentage is the share to keep, and the fraction is cut off: at 70 percent, 10 objects
    // give 3 to remove, and 9 give 2.7, so 2.
    const auto n = std::size_t((100.0 - percentage) * d / 100.0);
    std::vector<std::size_t> chosen = random_subset(candidates, n);
    // Sorted so that the loop can remove from the highest index down; the entry moved in then
    // comes from above the lower chosen indexes, which stay valid.
    std::sort(chosen.begin(), chosen.end());
    for (std::size_t i = chosen.size(); i-- > 0;)
        remove_unordered(objs, chosen[i]);
}

} // namespace vantr::game::logic
