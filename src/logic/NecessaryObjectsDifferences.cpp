/*
 * Generates a level of two windows whose contents differ in a number of objects. Places without a
 * name are first filled at random from the catalogue up to a percentage; then the named places are
 * split into takeable and fixed objects. A random choice of the takeable ones is shown, the first
 * of them in one window only as the differences, the rest in both. The task list is built last,
 * because it needs the count of differences made.
 */
#include "logic/NecessaryObjectsDifferences.h"

#include "logic/FillChecker.h"
#include "logic/Game.h"
#include "logic/TaskGeneration.h"
#include "logic/TasksListDifferences.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Throw.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const Factory<NecessaryObjectsDifferences> g_factory("vantr::game::logic::NecessaryObjectsDifferences");

// Puts one more random pool record on one of the free places: a free place
// is drawn, then one of the records that fit it, which leaves the pool. A
// place no record fits stays empty and is no longer free. False when the
// pool or the free places run out first.
bool fill_random_place(const ObjsDataManager& catalogue, ObjsDataMap& pool, std::vector<std::size_t>& free,
                       std::vector<Place>& places)
{
    // Each pass takes one place out of the free list, so the loop ends even when no record fits
    // anywhere.
    while (!pool.empty() && !free.empty()) {
        const std::size_t at = std::size_t(platform::rand()) % free.size();
        Place& place = places[free[at]];
        // Overwriting with the last entry and popping removes the index without shifting: {2, 5,
        // 7} with 2 drawn becomes {7, 5}. The order is of no use, as places are drawn at random.
        free[at] = free.back();
        free.pop_back();
        ObjDataList fitting;
        for (const auto& [name, record] : pool)
            if (obj_fits_place(catalogue, *record, place))
                fitting.push_back(record);
        if (fitting.empty())
            continue;
        const auto& chosen = fitting[std::size_t(platform::rand()) % fitting.size()];
        place.m_obj_creation_data.obj_name = chosen->name;
        // Leaving the pool keeps the filling from placing the same object twice.
        pool.erase(chosen->name);
        return true;
    }
    return false;
}

// A difference stands in one random window; any other object in both.
void create_difference_objs(GeneratedObjs& result, const Place& place, bool difference)
{
    const ObjCreationData& record = place.m_obj_creation_data;
    if (difference) {
        result.objs.emplace_back(record.obj_name, record, platform::rand() % 2);
        return;
    }
    result.objs.emplace_back(record.obj_name, record, 0);
    result.objs.emplace_back(record.obj_name, record, 1);
}

} // namespace

void NecessaryObjectsDifferences::write(io::OStream& stream) const
{
    NecessaryObjects::write(stream);
    // Follows the base's data, and read must consume it to leave the stream at the next object.
    stream.write_pod1(std::uint8_t{0});
}

void NecessaryObjectsDifferences::read(io::IStream& stream)
{
    NecessaryObjects::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
}

bool NecessaryObjectsDifferences::check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const
{
    ObjsDataMap pool = make_objs_data_map(catalogue);
    std::vector<Place> free_places;
    int named = 0;
    for (const Place& place : places) {
        if (place.obj_name().empty()) {
            free_places.push_back(place);
        } else {
            // An object already standing on a place must not count as available for a free one.
            pool.erase(place.obj_name());
            ++named;
        }
    }
    if (named >= m_num)
        return true;
    // Only the shortfall has to fit: with 5 objects asked for and 3 named, 2 must go on the free
    // places. The return above keeps this number positive.
    return FillChecker::can_fill(catalogue, {}, objs_data_of_map(pool), m_num - named, free_places);
}

GeneratedObjs& NecessaryObjectsDifferences::generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                 std::vector<Place> places, float random_filling_percentage,
                                 float not_everpresent_objects_percentage) const
{
    result.objs.clear();
    ObjsDataMap pool = make_objs_data_map(catalogue);
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].obj_name().empty())
            free.push_back(i);
        else
            pool.erase(places[i].obj_name());
    }

    const unsigned total = unsigned(places.size());
    // The share is tested before the call that fills a place, so nothing is placed beyond it. With
    // 20 places, 4 of them named, and 50 percent, six are added. Without places, 0.0 / 0 is not a
    // number, the comparison is false and the loop never starts.
    for (unsigned named = total - unsigned(free.size());
         double(named) / total < random_filling_percentage / 100.0 && fill_random_place(catalogue, pool, free, places);
         ++named) {
    }

    // These pointers refer into the local vector, which must not grow or shrink from here on.
    std::vector<const Place*> takeable;
    std::vector<const Place*> fixed;
    for (const Place& place : places) {
        if (place.obj_name().empty() || !catalogue.exist(place.obj_name()))
            continue;
        const auto record = catalogue.obj_data(place.obj_name());
        const auto presentation = catalogue.presentation_data_of(record);
        // An item, or an object without a presentation, counts as fixed and so appears in both
        // windows.
        if (!record->item && presentation && presentation->takeable)
            takeable.push_back(&place);
        else
            fixed.push_back(&place);
    }

    // Of the takeable objects the percentage's share is shown, but never
    // fewer than the differences asked for; a negative count asks for none.
    const double percentage = std::clamp(double(not_everpresent_objects_percentage), 0.0, 100.0);
    const unsigned share = unsigned(double(takeable.size()) * percentage / 100.0);
    const int wanted = std::max(m_num, 0);
    // With 10 takeable objects, 80 percent and 5 differences asked for, 8 are chosen: 5 become
    // differences and 3 stand in both windows. At 35 percent the share is 3, so 5 are chosen.
    // Takeable objects not chosen are left out of the level.
    const unsigned chosen_count = std::max(unsigned(wanted), share);
    int differences = 0;
    for (const Place* place : random_subset(takeable, chosen_count)) {
        const bool difference = differences < wanted;
        create_difference_objs(result, *place, difference);
        differences += difference ? 1 : 0;
    }
    for (const Place* place : fixed)
        create_difference_objs(result, *place, false);

    // Takes the number counted in the loop instead of m_num, so the list asks for as many
    // differences as were created.
    auto tasks_list = std::make_shared<TasksListDifferences>(differences);
    tasks_list->set_output_group_size(m_output_group);
    result.tasks_list = tasks_list;
    return result;
}

bool NecessaryObjectsDifferences::check_objs(const ObjsDataManager&) const
{
    // The task is a mere count and names no objects, so there is nothing to look up in the
    // catalogue.
    return true;
}

void NecessaryObjectsDifferences::save_xml(lumora::xml::Document&, const std::string&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsDifferences::save_score_groups(const ObjsDataManager&, lumora::xml::Document&,
                                                    const std::string&, const std::vector<Place>&) const
{
    throw_exception("NOT IMPLEMENTED");
}

} // namespace vantr::game::logic
