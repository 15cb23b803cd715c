/*
 * Builds a level's objects as matching pairs, and stores, loads and checks the settings for doing
 * so. A generation works on its own copy of the places: PairsRun moves each place from the free
 * vector to its used vector as it gets an object, and the pool of catalogue records shrinks
 * wherever a record must not come up again. Pairs come first, then the remaining fixed objects,
 * then random fillers; pairing has to precede the second step because it may want a fixed place.
 * Objects reach the result only at the end, when the whole used vector is known and lone ones can
 * be told from paired ones.
 */
#include "logic/NecessaryObjectsPairs.h"

#include "logic/Game.h"
#include "logic/ListCount.h"
#include "logic/TasksListPairs.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/LogChannel.h"
#include "vantr/OStream.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/xml/Document.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vantr::game::logic {

namespace {

const Factory<NecessaryObjectsPairs> g_factory("vantr::game::logic::NecessaryObjectsPairs");

// A stored title is at least its length.
constexpr std::size_t kMinTitleSize = 4;

// A catalogue record with the data of its presentation (empty when missing).
struct ObjWithPresentation
{
    std::shared_ptr<ObjData> obj_data;
    std::shared_ptr<PresentationData> pres_data;
};

using PairsPool = std::map<std::string, ObjWithPresentation>;
// Two records that pair, or one record whose two copies pair.
using ObjsGroup = std::vector<ObjWithPresentation>;

// A usable place of a pair's way of placing, with the group's records that may go there.
struct PairVariantEntry
{
    // Index into PairsRun::places, valid only until a place is removed from that vector.
    int place_index = 0;
    // Holds at least one record in a finished entry, which fill_entry needs because it takes a
    // remainder by this size.
    std::vector<ObjWithPresentation> objs;
};

// One way to place one group. variants_of keeps a variant only if it has two entries or more, and
// add_pair relies on that to draw two different ones.
struct PairVariant
{
    std::vector<PairVariantEntry> entries;
    int fixed_entry = -1;  // the entry of a place the marking fixed, or -1
};

// The title key is filled in only when a pair was added. It belongs to the first of the two
// objects placed, which a caller drawing from the whole pool cannot know beforehand.
struct AddPairResult
{
    bool added = false;
    std::string title_key;
};

ObjWithPresentation with_presentation(const ObjsDataManager& catalogue, const std::shared_ptr<ObjData>& record)
{
    return {record, data_of_final_presentation(catalogue, record->name)};
}

// Keyed by record name, so that later steps can erase a record by the name a place carries. A
// catalogue without data gives an empty pool, and then neither pool pairs nor fillers are made.
PairsPool create_objs_data(const ObjsDataManager& catalogue)
{
    const ProfileScope scope("create_objs_data");
    PairsPool pool;
    if (!catalogue.data())
        return pool;
    for (const auto& [name, record] : catalogue.data()->objs)
        pool.emplace(name, with_presentation(catalogue, record));
    return pool;
}

// The filling step picks by index and removes by overwriting with the last element, which a map
// does not offer, so the records are copied out into a flat list.
ObjDataList create_vector_objs_data(const PairsPool& pool)
{
    const ProfileScope scope("create_vector_objs_data");
    ObjDataList records;
    for (const auto& [name, obj] : pool)
        records.push_back(obj.obj_data);
    return records;
}

// The title is looked up in the catalogue, not in the pool. Erasing a name the pool no longer
// holds does nothing, so records taken out earlier need no check.
void erase_objs_with_title_key(const ObjsDataManager& catalogue, PairsPool& pool, const std::string& title_key)
{
    for (const auto& record : catalogue.objs_data_with_title_key(title_key, false, false))
        pool.erase(record->name);
}

void create(GeneratedObjs& result, const Place& place)
{
    result.objs.emplace_back(place.obj_name(), place.m_obj_creation_data, 0);
}

// One run of the generation: the places still free, those whose objects
// are made, and the task list being built.
struct PairsRun
{
    const ObjsDataManager& catalogue;
    // Refers to the generation's own vector, so removals here are seen by its loops at once. A
    // place that receives its object is copied to `used` and removed from here, so the two
    // together make up all the places.
    std::vector<Place>& places;
    std::vector<Place> used;
    TasksListPairs& tasks_list;

    // Every two candidates that pair make a group; a candidate that pairs
    // with no later one is a group alone (two copies of it pair). With
    // `refetch`, presentations are read anew for each comparison.
    std::vector<ObjsGroup> objs_for_pairs(const std::vector<ObjWithPresentation>& candidates, bool refetch) const
    {
        const ProfileScope scope("creating objs_for_pairs");
        auto presentation = [&](const ObjWithPresentation& obj) {
            return refetch ? data_of_final_presentation(catalogue, obj.obj_data->name) : obj.pres_data;
        };
        std::vector<ObjsGroup> groups;
        {
            const ProfileScope reserving("objs_for_pairs.reserve(sqr(objs.size()));");
            groups.reserve(candidates.size() * candidates.size());
        }
        // The pool's groups are timed one by one; a title's are not.
        const auto add = [&groups, refetch](const char* scope_name, ObjsGroup group) {
            // The optional keeps the timer alive until the group has been stored, which a scope
            // declared inside the `if` would not do.
            std::optional<ProfileScope> scope;
            if (!refetch)
                scope.emplace(scope_name);
            groups.push_back(std::move(group));
        };
        // The last candidate has no later one to meet, so it also ends as a group alone, even if
        // an earlier one paired with it. With A and B pairing and C matching neither, the groups
        // are {A, B}, {B} and {C}.
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const auto pres_data0 = presentation(candidates[i]);
            bool paired = false;
            for (std::size_t j = i + 1; j < candidates.size(); ++j) {
                const auto pres_data1 = presentation(candidates[j]);
                // A candidate without a presentation cannot be compared, yet it still becomes a
                // group alone because `paired` stays false.
                if (!VANTR_EXPECT(pres_data0 && pres_data1))
                    continue;
                if (tasks_list.is_pair(*pres_data0, *pres_data1)) {
                    add("objs_for_pairs::add pair", {candidates[i], candidates[j]});
                    paired = true;
                }
            }
            if (!paired)
                add("objs_for_pairs::add single", {candidates[i]});
        }
        return groups;
    }

    AddPairResult add_pair_of_title(const std::string& title_key)
    {
        const ProfileScope scope("NecessaryObjectsPairs::add_pair(title)");
        // Candidates come straight from the catalogue, so what earlier titles erased from the pool
        // does not narrow the choice here.
        std::vector<ObjWithPresentation> candidates;
        for (const auto& record : catalogue.objs_data_with_title_key(title_key, false, true))
            candidates.push_back(with_presentation(catalogue, record));
        return add_pair(objs_for_pairs(candidates, true));
    }

    AddPairResult add_pair_of_pool(const PairsPool& pool)
    {
        const ProfileScope scope("NecessaryObjectsPairs::add_pair(objs)");
        std::vector<ObjWithPresentation> candidates;
        for (const auto& [name, obj] : pool)
            candidates.push_back(obj);
        return add_pair(objs_for_pairs(candidates, false));
    }

    // The group's record of the fixed place's object, or null.
    static const ObjWithPresentation* record_of(const ObjsGroup& group, const Place& place)
    {
        for (const ObjWithPresentation& obj : group)
            if (obj.obj_data->name == place.obj_name())
                return &obj;
        return nullptr;
    }

    // The ways of placing each group on two places or more: the fixed
    // places of its records and, `on_empty_places`, the empty places its
    // randomable records fit, where the last fixed place is the variant's
    // fixed entry.
    std::vector<PairVariant> variants_of(const std::vector<ObjsGroup>& groups, bool on_empty_places) const
    {
        const ProfileScope scope(on_empty_places ? "поиск вариантов для создания пары" : "поиск сущ-их подходящих пар");
        std::vector<PairVariant> variants;
        for (const ObjsGroup& group : groups) {
            PairVariant variant;
            for (std::size_t p = 0; p < places.size(); ++p) {
                // A named place keeps its object: it joins the variant when that object belongs to
                // the group and is passed over otherwise.
                if (!places[p].obj_name().empty()) {
                    if (const ObjWithPresentation* obj = record_of(group, places[p])) {
                        // Read before the push, the size is the index the new entry is about to
                        // get.
                        if (on_empty_places)
                            variant.fixed_entry = int(variant.entries.size());
                        variant.entries.push_back({int(p), {*obj}});
                    }
                    continue;
                }
                if (!on_empty_places)
                    continue;
                PairVariantEntry entry{int(p), {}};
                for (const ObjWithPresentation& obj : group)
                    if (obj.obj_data->randomable && obj_fits_place(catalogue, *obj.obj_data, places[p]))
                        entry.objs.push_back(obj);
                if (!entry.objs.empty())
                    variant.entries.push_back(std::move(entry));
            }
            // A single entry cannot hold a pair, and add_pair would divide by zero when drawing
            // the second entry from count - 1.
            if (variant.entries.size() > 1)
                variants.push_back(std::move(variant));
        }
        return variants;
    }

    // Names the entry's place after a random record of the entry and marks
    // it used; the record's name.
    std::string fill_entry(const PairVariantEntry& entry)
    {
        // An entry made from a fixed place holds just that object's record, so the draw gives back
        // the name the place already has.
        const auto& record = entry.objs[std::size_t(platform::rand()) % entry.objs.size()].obj_data;
        Place& place = places[std::size_t(entry.place_index)];
        // The name must be written before the copy is taken, since `used` keeps its own Place and
        // the original is removed afterwards.
        place.m_obj_creation_data.obj_name = record->name;
        used.push_back(place);
        return record->name;
    }

    AddPairResult add_pair(const std::vector<ObjsGroup>& groups)
    {
        const ProfileScope scope("NecessaryObjectsPairs::add_pair(objs_for_pairs)");
        // Pairs the marking already shows come first.
        std::vector<PairVariant> variants = variants_of(groups, false);
        // This second search runs only when no group has two fixed places, so each of its variants
        // holds at most one fixed entry.
        if (variants.empty())
            variants = variants_of(groups, true);
        if (variants.empty())
            return {};
        const ProfileScope adding("добавление пары (если есть вариант)");
        const PairVariant& variant = variants[std::size_t(platform::rand()) % variants.size()];
        const std::size_t count = variant.entries.size();
        // A fixed entry, if there is one, is always half of the pair, so the object already on the
        // level gets its partner. Otherwise the first entry is drawn at random.
        const std::size_t a = variant.fixed_entry >= 0 ? std::size_t(variant.fixed_entry)
                                                       : std::size_t(platform::rand()) % count;
        // Drawing from one fewer and stepping over `a` gives a different entry with equal chances
        // and no retry. With count 4 and a = 1, the draws 0, 1 and 2 become entries 0, 2 and 3.
        std::size_t b = std::size_t(platform::rand()) % (count - 1);
        if (b >= a)
            ++b;
        const std::string title_key = final_presentation_title_key(catalogue, fill_entry(variant.entries[a]));
        fill_entry(variant.entries[b]);
        tasks_list.add_title(title_key);
        const int place_a = variant.entries[a].place_index;
        const int place_b = variant.entries[b].place_index;
        // Both entries must be filled before this, as they address places by index. The larger
        // index goes first so that the smaller one still names the same place: for 2 and 5, place
        // 5 is removed and then place 2.
        remove_place_unordered(places, std::size_t(std::max(place_a, place_b)));
        remove_place_unordered(places, std::size_t(std::min(place_a, place_b)));
        return {true, title_key};
    }

    // Whether another used place shows an object that pairs with place j's.
    bool has_pair_partner(std::size_t j) const
    {
        // A place whose object has no presentation counts as having no partner, so generate_objs
        // treats it as lone if it is not always present.
        const std::string pres_name_0 = catalogue.obj_presentation_name(used[j].obj_name());
        if (!catalogue.presentation_exists(pres_name_0)) {
            expect_failed("objs_data_manager.presentation_exists(pres_name_0)");
            return false;
        }
        const auto pres_data0 = catalogue.presentation_data(pres_name_0);
        // Looks through all used places, fixed objects and fillers included, so a partner need not
        // come from add_pair. The answer is final only once `used` is complete.
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (i == j)
                continue;
            const std::string pres_name_1 = catalogue.obj_presentation_name(used[i].obj_name());
            if (!catalogue.presentation_exists(pres_name_1)) {
                expect_failed("objs_data_manager.presentation_exists(pres_name_1)");
                continue;
            }
            if (tasks_list.is_pair(*pres_data0, *catalogue.presentation_data(pres_name_1)))
                return true;
        }
        return false;
    }
};

} // namespace

void NecessaryObjectsPairs::write(io::OStream& stream) const
{
    // The base part, version byte, task mode and titles must keep the order in which read takes
    // them.
    NecessaryObjects::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_task_mode));
    write_list(stream, m_title_keys, [](io::OStream& out, const std::string& title) { io::write_string(out, title); });
}

void NecessaryObjectsPairs::read(io::IStream& stream)
{
    NecessaryObjects::read(stream);
    std::uint8_t version = 0;
    // The byte has to be consumed even though its value is not used, or the task mode would be
    // read from the wrong position.
    stream.read_pod1(version);
    stream.read_pod4(m_task_mode);
    read_list(stream, m_title_keys, kMinTitleSize, [](io::IStream& in, std::string& title) { io::read_string(in, title); });
}

bool NecessaryObjectsPairs::check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const
{
    const ProfileScope scope("NecessaryObjectsPairs::check_marking");
    // Generation is random, so one good run proves little; a single run with the wrong number of
    // titles rejects the marking. Each run gets a fresh copy of the places and so starts from the
    // same marking.
    for (int run = 0; run < 10; ++run) {
        GeneratedObjs result;
        // With a filling of 0 no fillers are drawn. The last percentage affects only which lone
        // objects are shown, after the titles counted below are settled.
        generate_objs(result, catalogue, places, 0.0f, 1.0f);
        // The cast relies on generate_objs always storing a TasksListPairs in the result.
        if (int(static_cast<const TasksListPairs&>(*result.tasks_list).titles().size()) != m_num)
            return false;
    }
    return true;
}

GeneratedObjs& NecessaryObjectsPairs::generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                 std::vector<Place> places, float random_filling_percentage,
                                 float not_everpresent_objects_percentage) const
{
    const ProfileScope scope("NecessaryObjectsPairs::generate_objs");
    const std::size_t total = places.size();
    // Drawn in both task modes, so the random sequence does not depend on it.
    const std::vector<std::string> chosen = random_strings(m_title_keys, std::size_t(std::max(m_num, 0)));
    result.objs.clear();
    auto tasks_list = std::make_shared<TasksListPairs>(m_task_mode);
    tasks_list->set_output_group_size(m_output_group);
    result.tasks_list = tasks_list;
    PairsRun run{catalogue, places, {}, *tasks_list};
    // Each used place comes from one removed place, so `used` never outgrows this reservation.
    run.used.reserve(total);
    PairsPool pool = create_objs_data(catalogue);

    if (m_task_mode == 0) {
        for (const std::string& title_key : chosen) {
            if (places.empty())
                break;
            const AddPairResult added = run.add_pair_of_title(title_key);
            // In this mode a title is used up once it has a pair: its records leave the pool, so
            // neither the pool pairs nor the fillers below bring it up again.
            if (added.added)
                erase_objs_with_title_key(catalogue, pool, added.title_key);
            else
                expect_failed(("Could not add pair with title_key = " + title_key).c_str());
        }
    }
    if (places.size() > 1) {
        // Tops the list up to the number asked for when the titles gave too few pairs, and makes
        // all the pairs in the other task mode. A failed attempt ends the loop, since it changed
        // neither the places nor the pool.
        while (int(tasks_list->titles().size()) < m_num) {
            const AddPairResult added = run.add_pair_of_pool(pool);
            if (!added.added)
                break;
            // Outside mode 0 the pool stays whole, so the same records may form another pair on
            // other places.
            if (m_task_mode == 0)
                erase_objs_with_title_key(catalogue, pool, added.title_key);
            if (places.size() < 2)
                break;
        }
    }
    // Takes over the fixed objects that no pair used; afterwards only empty places are left. After
    // a removal `i` stays put because another place may now stand there, and erasing the name
    // keeps a filler from repeating the object.
    for (std::size_t i = 0; i < places.size();) {
        if (places[i].obj_name().empty()) {
            ++i;
            continue;
        }
        run.used.push_back(places[i]);
        pool.erase(places[i].obj_name());
        remove_place_unordered(places, i);
    }
    const double filling = double(random_filling_percentage) / 100.0;
    // Pairs and fixed objects count towards the filling too. With 10 places and 40 percent, a
    // filler is added while 3 are taken (0.4 > 0.3) and none once 4 are. Callers test for free
    // places first, which also rules out a zero total.
    auto filling_wanted = [&] { return filling > double(total - places.size()) / double(total); };
    if (!pool.empty() && !places.empty() && filling_wanted()) {
        ObjDataList candidates = create_vector_objs_data(pool);
        while (!candidates.empty() && !places.empty() && filling_wanted()) {
            const auto [p, r] = random_place_for_objs(catalogue, candidates, places);
            if (p < 0)
                break;
            run.used.push_back(places[std::size_t(p)]);
            remove_place_unordered(places, std::size_t(p));
            // Overwriting with the last record and dropping the tail removes the chosen one
            // without shifting the rest, so each list entry is used for at most one filler.
            candidates[std::size_t(r)] = candidates.back();
            candidates.pop_back();
        }
    }
    if (tasks_list->num_left() != m_num)
        expect_failed(platform::utf8_to_ansi("В задание не попало задаваемое число предметов").c_str());

    unsigned not_everpresent = 0;
    // These point into `used`, which must not grow until the lone objects have been created.
    std::vector<const Place*> lone;
    for (std::size_t j = 0; j < run.used.size(); ++j) {
        const Place& place = run.used[j];
        if (!place.everpresent) {
            ++not_everpresent;
            if (!run.has_pair_partner(j)) {
                lone.push_back(&place);
                continue;
            }
        }
        create(result, place);
    }
    // Lone objects are added until the percentage's share of the places not
    // always present is shown, counting the paired ones first.
    const double percentage = std::clamp(double(not_everpresent_objects_percentage), 0.0, 100.0);
    const unsigned paired = not_everpresent - unsigned(lone.size());
    // With 10 such places, 4 of them lone, and 80 percent, 8 - 6 = 2 lone objects are shown. At 50
    // percent the result is -1, raised to 0 below, so paired objects stay even when they exceed
    // the share.
    const int shown = int(double(not_everpresent) * percentage / 100.0 - double(paired));
    for (const Place* place : random_subset(lone, std::size_t(std::max(shown, 0))))
        create(result, *place);
    return result;
}

bool NecessaryObjectsPairs::check_objs(const ObjsDataManager& catalogue) const
{
    // Stops at the first title without a record, so the log names only that one.
    for (const std::string& title_key : m_title_keys) {
        if (catalogue.objs_data_with_title_key(title_key, false, true).empty()) {
            log_text(LogChannel::unnamed_info(),
                     platform::utf8_to_ansi("Не найден объект c item = false и title = ") + title_key)
                << std::endl;
            return false;
        }
    }
    return true;
}

void NecessaryObjectsPairs::save_xml(lumora::xml::Document&, const std::string&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsPairs::load_xml(const lumora::xml::Document& document, const std::string& path)
{
    NecessaryObjects::load_xml(document, path);
    read_obj_names(document, path, "title_key", m_title_keys);
}

void NecessaryObjectsPairs::save_score_groups(const ObjsDataManager&, lumora::xml::Document&, const std::string&,
                                              const std::vector<Place>&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsPairs::load_score_groups(const ObjsDataManager& catalogue,
                                              const lumora::xml::Document& document, const std::string& path,
                                              std::vector<Place>& places)
{
    for_each_score_group(document, path, "title_key", [&](const std::string& title_key, int score_group) {
        // The group is set during the count, so a title with a single place is reported but that
        // place still keeps its new score group.
        const int count = for_each_place_with_title_key(catalogue, places, title_key,
                                                        [score_group](Place& place) { set_score_group(score_group, place); });
        if (count < 2)
            expect_failed((platform::utf8_to_ansi("На уровне меньше 2 предметов с title_key = ") + title_key).c_str());
    });
}

int NecessaryObjectsPairs::for_each_place_with_title_key(const ObjsDataManager& catalogue,
                                                         std::vector<Place>& places, const std::string& title_key,
                                                         const std::function<void(Place&)>& action)
{
    int count = 0;
    for (Place& place : places) {
        // An empty result means there is no title to compare, so the place is neither changed nor
        // counted.
        const auto presentation = place_presentation(catalogue, place);
        if (presentation && presentation->title_key == title_key) {
            action(place);
            ++count;
        }
    }
    return count;
}

} // namespace vantr::game::logic
