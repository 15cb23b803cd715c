/*
 * Builds and checks levels whose task is a list of key groups. KeysRun moves places from `places`
 * to `used` as their objects are settled: per group the fixed objects and then random ones, after
 * all groups the other fixed objects, and last the filling. Objects are created only at the end,
 * because whether a place that is not always present may be dropped depends on the finished task
 * list. The pool loses a group's records once that group is done, which keeps the filling from
 * adding more objects that answer the task.
 */
#include "logic/NecessaryObjectsKeys.h"

#include "logic/Game.h"
#include "logic/KeysFillCheck.h"
#include "logic/ListCount.h"
#include "logic/TasksListGroups.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/TextConversion.h"
#include "vantr/Throw.h"
#include "lumora/xml/Document.h"

#include <algorithm>
#include <map>
#include <set>

namespace vantr::game::logic {

namespace {

const Factory<NecessaryObjectsKeys> g_factory("vantr::game::logic::NecessaryObjectsKeys");

// A stored group is at least its version byte, title length, count and key set head.
constexpr std::size_t kMinGroupSize = 14;

// The existence test comes first because a place may name an object the catalogue lacks; such a
// place counts for no group.
bool matches(const ObjsDataManager& catalogue, const std::string& obj_name, const KeysHolder& keys)
{
    return catalogue.exist(obj_name) && catalogue.obj_data(obj_name)->contain_keys(catalogue, keys);
}

// One run of the generation: the places still free, those whose objects
// are made, and the task list being built.
struct KeysRun
{
    // generate_objs initialises the members by position, so their order here is part of the
    // contract.
    const ObjsDataManager& catalogue;
    std::vector<Place>& places;
    // Holds copies, as the originals are removed from `places`.
    std::vector<Place> used;
    TasksListGroups& tasks_list;

    // The group's fixed objects count first, in place order.
    void take_fixed_objs(const TaskGroup& group, ObjsDataMap& pool, ObjsDataMap& rest, int& left)
    {
        // Stops as soon as the count is met, leaving surplus matching objects in `places` for
        // take_other_fixed_objs. For a group of 3 with two fixed objects, `left` falls to 1 and
        // fill_group draws the last one. The name is copied because the place is removed before
        // the next round.
        for (std::size_t i = 0; left > 0 && i < places.size();) {
            const std::string name = places[i].obj_name();
            if (name.empty() || !matches(catalogue, name, group.keys)) {
                ++i;
                continue;
            }
            used.push_back(places[i]);
            tasks_list.add_group_obj(group.title_key, group.keys);
            pool.erase(name);
            rest.erase(name);
            remove_place_unordered(places, i);
            --left;
        }
    }

    // Draws the group's missing objects onto empty places: records not yet
    // on the level first, and only when they are used up any record again.
    void fill_group(const TaskGroup& group, const ObjsDataMap& group_map, const ObjsDataMap& rest, int left)
    {
        // Maps a record name to the indices of the empty places it fits; a record that fits
        // nowhere gets no entry. The indices stay valid because `places` is not changed until the
        // end of the method.
        std::map<std::string, std::vector<int>> fit;
        for (const auto& [name, record] : group_map)
            for (std::size_t p = 0; p < places.size(); ++p)
                if (places[p].obj_name().empty() && obj_fits_place(catalogue, *record, places[p]))
                    fit[name].push_back(int(p));
        const std::size_t empty_count = std::size_t(std::count_if(
            places.begin(), places.end(), [](const Place& place) { return place.obj_name().empty(); }));
        std::set<int> taken;
        auto records_with_places = [&fit](const ObjsDataMap& map) {
            std::vector<std::string> names;
            for (const auto& entry : map)
                if (fit.count(entry.first))
                    names.push_back(entry.first);
            return names;
        };
        // Suppose a group of kinds A and B still needs two objects and A is already on the level.
        // `rest` offers B alone, so B is placed first; the refill from group_map then offers
        // whichever of A and B still has an entry in `fit`.
        std::vector<std::string> candidates = records_with_places(rest);
        while (left > 0 && !fit.empty() && taken.size() != empty_count) {
            if (candidates.empty())
                candidates = records_with_places(group_map);
            // The size cannot be 0 here: `fit` is not empty and its names all come from group_map,
            // so the refill finds at least one.
            const std::size_t idx = std::size_t(platform::rand()) % candidates.size();
            const std::string name = candidates[idx];
            candidates[idx] = candidates.back();
            candidates.pop_back();
            std::vector<int>& list = fit[name];
            // Places taken by other kinds are dropped when a kind is drawn. A kind with none left
            // leaves `fit` and `left` stays as it was. As a pass either places an object or
            // shrinks `fit`, the loop ends even if the group cannot be completed.
            std::erase_if(list, [&taken](int p) { return taken.count(p) != 0; });
            if (list.empty()) {
                fit.erase(name);
                continue;
            }
            const int j = list[std::size_t(platform::rand()) % list.size()];
            used.push_back(places[std::size_t(j)]);
            used.back().m_obj_creation_data.obj_name = name;
            tasks_list.add_group_obj(group.title_key, group.keys);
            taken.insert(j);
            --left;
        }
        // Goes from the highest index down so that the lower ones stay valid. With indices 1 and 4
        // of five places, removing 1 first would leave four places and put index 4 past the end.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            remove_place_unordered(places, std::size_t(*it));
    }

    // Every other fixed object is made; its record leaves the pool.
    void take_other_fixed_objs(ObjsDataMap& pool)
    {
        // Also catches objects that match a group whose count was already met. They get no task
        // entry, so the player is not asked for them by number.
        for (std::size_t i = 0; i < places.size();) {
            if (places[i].obj_name().empty()) {
                ++i;
                continue;
            }
            used.push_back(places[i]);
            pool.erase(places[i].obj_name());
            remove_place_unordered(places, i);
        }
    }

    void fill_randomly(const ObjsDataMap& pool, double filling, std::size_t total)
    {
        ObjDataList candidates = objs_data_of_map(pool);
        while (!candidates.empty()) {
            const std::size_t left = places.size();
            // The share counts all places settled so far. With 10 places, 4 of them used, and a
            // filling of 0.6, two more are taken: 0.4 and 0.5 are below the limit, 0.6 is not.
            // Testing `left` first also rules out a total of 0.
            if (left == 0 || !(filling > double(total - left) / double(total)))
                return;
            const auto [p, r] = random_place_for_objs(catalogue, candidates, places);
            if (p < 0)
                return;
            used.push_back(places[std::size_t(p)]);
            remove_place_unordered(places, std::size_t(p));
            candidates[std::size_t(r)] = candidates.back();
            candidates.pop_back();
        }
    }

    // Goes by keys and not by what was counted: a surplus object that matches a group in the task
    // list is needed too. A name the catalogue lacks is reported and treated as not needed.
    bool obj_needed_by_task(const Place& place) const
    {
        if (!catalogue.exist(place.obj_name())) {
            expect_failed("objs_data_manager.exist(place.obj_name())");
            return false;
        }
        const auto record = catalogue.obj_data(place.obj_name());
        for (const auto& [title_key, group] : tasks_list.groups())
            if (record->contain_keys(catalogue, group.keys))
                return true;
        return false;
    }
};

void create(GeneratedObjs& result, const Place& place)
{
    result.objs.emplace_back(place.obj_name(), place.m_obj_creation_data, 0);
}

} // namespace

void NecessaryObjectsKeys::write(io::OStream& stream) const
{
    NecessaryObjects::write(stream);
    stream.write_pod1(std::uint8_t{0});
    write_list(stream, m_groups, [](io::OStream& out, const TaskGroup& group) {
        out.write_pod1(std::uint8_t{0});
        io::write_string(out, group.title_key);
        out.write_pod4(std::int32_t(group.num));
        group.keys.write(out);
    });
}

void NecessaryObjectsKeys::read(io::IStream& stream)
{
    NecessaryObjects::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    read_list(stream, m_groups, kMinGroupSize, [](io::IStream& in, TaskGroup& group) {
        std::uint8_t group_version = 0;
        in.read_pod1(group_version);
        io::read_string(in, group.title_key);
        in.read_pod4(group.num);
        group.keys.read(in);
    });
}

bool NecessaryObjectsKeys::check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const
{
    // A fixed place is claimed by the first group that lists its object, so it cannot reduce the
    // need of two groups.
    std::vector<bool> counted(places.size(), false);
    std::vector<GroupNeed> needs;
    for (const TaskGroup& group : m_groups) {
        GroupNeed need{catalogue.objs_data_with_keys(group.keys, true, true), {}, group.num};
        need.counts.assign(need.candidates.size(), 0);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (counted[i] || places[i].obj_name().empty())
                continue;
            for (std::size_t j = need.candidates.size(); j-- > 0;) {
                if (need.candidates[j]->name != places[i].obj_name())
                    continue;
                counted[i] = true;
                ++need.counts[j];
                // Stays at 0 once the group is satisfied, though surplus places are still claimed
                // and counted. A group of 3 with one fixed object goes on with 2 missing; a group
                // of 2 with three fixed ones is left out of `needs`.
                if (need.missing > 0)
                    --need.missing;
                break;
            }
        }
        if (need.missing > 0)
            needs.push_back(std::move(need));
    }
    std::vector<Place> empty_places;
    std::copy_if(places.begin(), places.end(), std::back_inserter(empty_places),
                 [](const Place& place) { return place.obj_name().empty(); });
    return keys_can_fill(catalogue, needs, empty_places);
}

GeneratedObjs& NecessaryObjectsKeys::generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                 std::vector<Place> places, float random_filling_percentage,
                                 float not_everpresent_objects_percentage) const
{
    result.objs.clear();
    auto tasks_list = std::make_shared<TasksListGroups>();
    tasks_list->set_output_group_size(m_output_group);
    result.tasks_list = tasks_list;
    const std::size_t total = places.size();
    ObjsDataMap pool = make_objs_data_map(catalogue);
    KeysRun run{catalogue, places, {}, *tasks_list};

    for (const TaskGroup& group : m_groups) {
        // Taken from the catalogue and not from the pool, so a group whose keys overlap an earlier
        // one can still use the same kinds.
        const ObjsDataMap group_map = make_objs_data_map(catalogue, group.keys);
        ObjsDataMap rest = group_map;
        int left = group.num;
        run.take_fixed_objs(group, pool, rest, left);
        run.fill_group(group, group_map, rest, left);
        // Later groups and the filling never use objects of this group's kind.
        std::erase_if(pool, [&](const auto& entry) { return entry.second->contain_keys(catalogue, group.keys); });
    }
    // Has to run before the filling, which treats whatever is left in `places` as unoccupied.
    run.take_other_fixed_objs(pool);
    run.fill_randomly(pool, double(random_filling_percentage) / 100.0, total);

    // Points into run.used, which must not grow from here on.
    std::vector<const Place*> optional;
    unsigned not_everpresent = 0;
    for (const Place& place : run.used) {
        if (!place.everpresent) {
            ++not_everpresent;
            if (!run.obj_needed_by_task(place)) {
                optional.push_back(&place);
                continue;
            }
        }
        create(result, place);
    }
    // The percentage's share of the places not always present is shown,
    // counting those the task needs first.
    const double percentage = std::clamp(double(not_everpresent_objects_percentage), 0.0, 100.0);
    // With 10 places not always present, 3 of them needed, 50 percent means 5 shown, so 2 of the 7
    // optional ones are drawn. At 20 percent the result is -1, which is raised to 0 below, and the
    // 3 needed ones are still shown. Fractions are cut off.
    const int shown = int(percentage * not_everpresent / 100.0 - double(not_everpresent - optional.size()));
    for (const Place* place : random_subset(optional, std::size_t(std::max(shown, 0))))
        create(result, *place);
    return result;
}

// One record per group is enough whatever its count, since generation may repeat a kind.
bool NecessaryObjectsKeys::check_objs(const ObjsDataManager& catalogue) const
{
    for (const TaskGroup& group : m_groups) {
        if (!catalogue.objs_data_with_keys(group.keys, false, true).empty())
            continue;
        log_text(LogChannel::unnamed_info(), platform::utf8_to_ansi("Не найден объект c item = false и keys = "))
            << std::endl;
        group.keys.dump();
        return false;
    }
    return true;
}

void NecessaryObjectsKeys::save_xml(lumora::xml::Document&, const std::string&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsKeys::load_xml(const lumora::xml::Document& document, const std::string& path)
{
    NecessaryObjects::load_xml(document, path);
    read_groups(document, path, m_groups);
}

void NecessaryObjectsKeys::read_groups(const lumora::xml::Document& document, const std::string& path,
                                       std::vector<TaskGroup>& groups)
{
    // Cleared before the lookup, so a missing element gives an empty list and not the previous
    // groups.
    groups.clear();
    const auto node = document.find_node(path);
    if (!node)
        return;
    for (const auto& child : node->children) {
        if (child->name != "group")
            continue;
        const lumora::xml::Attribute* title_key = child->find_attribute("title_key");
        const lumora::xml::Attribute* num = child->find_attribute("num");
        if (!title_key || !num)
            continue;
        // The count is taken as written; with 0 or a negative number the generation loops, which
        // run while `left` is above 0, place nothing for the group.
        TaskGroup group{wide_to_ansi(title_key->value), {}, num->to_int()};
        // The numbering must have no gap: key0, key1 and key3 give two keys.
        for (int k = 0;; ++k) {
            const lumora::xml::Attribute* key = child->find_attribute("key" + std::to_string(k));
            if (!key)
                break;
            group.keys.add(wide_to_ansi(key->value));
        }
        groups.push_back(std::move(group));
    }
}

} // namespace vantr::game::logic
