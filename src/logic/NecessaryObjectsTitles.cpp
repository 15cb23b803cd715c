/*
 * Builds a level's objects for a task list of titles, and saves, loads and checks the settings and
 * score groups that go with it. A generation takes the places by value and uses them up: chosen
 * titles first, then leftover fixed objects, then random titles up to the number asked for, and
 * last the fillers. The pool of catalogue records shrinks along with the places, so that a title
 * already in the task does not return as another object. A final pass thins out the objects that
 * need not always be present. The marking check draws nothing at random; it sorts places and
 * titles and leaves the verdict to FillChecker.
 */
#include "logic/NecessaryObjectsTitles.h"

#include "logic/FillChecker.h"
#include "logic/Game.h"
#include "logic/ListCount.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/TextConversion.h"
#include "lumora/xml/Document.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const Factory<NecessaryObjectsTitles> g_factory("vantr::game::logic::NecessaryObjectsTitles");

const std::size_t kMinStringSize = 4;

// An absent attribute and an empty one both give an empty string, so save_score_groups tests for
// the attribute before calling this.
std::string attribute_text(const lumora::xml::Node& node, const std::string& name)
{
    const lumora::xml::Attribute* attribute = node.find_attribute(name);
    return attribute ? wide_to_ansi(attribute->value) : std::string();
}

// A place with a name was fixed by the marking; one without is free for a random object.
bool is_named(const Place& place)
{
    return !place.obj_name().empty();
}

} // namespace

void NecessaryObjectsTitles::write(io::OStream& stream) const
{
    NecessaryObjects::write(stream);
    // The version byte sits between the base part and the titles, and read must consume it at the
    // same point.
    stream.write_pod1(std::uint8_t{0});
    write_list(stream, m_title_keys, [](io::OStream& out, const std::string& title) { io::write_string(out, title); });
}

void NecessaryObjectsTitles::read(io::IStream& stream)
{
    NecessaryObjects::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    read_list(stream, m_title_keys, kMinStringSize,
              [](io::IStream& in, std::string& title) { io::read_string(in, title); });
}

void NecessaryObjectsTitles::read_title_keys(const lumora::xml::Document& document, const std::string& path,
                                             std::vector<std::string>& title_keys)
{
    read_obj_names(document, path, "title_key", title_keys);
}

void NecessaryObjectsTitles::load_xml(const lumora::xml::Document& document, const std::string& path)
{
    NecessaryObjects::load_xml(document, path);
    read_title_keys(document, path, m_title_keys);
}

void NecessaryObjectsTitles::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    NecessaryObjects::save_xml(document, path);
    // The node is looked up only after the base has saved its part, and is created if the path
    // still does not exist.
    auto node = document.find_node(path);
    if (!node)
        node = document.create_path(path);
    const auto& parent = node;
    if (!VANTR_EXPECT(parent))
        return;
    for (const std::string& title : m_title_keys) {
        auto child = std::make_shared<lumora::xml::Node>();
        child->name = "obj";
        // Titles are held in the ANSI code page and the document in wide characters, so they are
        // converted here.
        child->attributes.insert({"title_key", ansi_to_wide(title)});
        node->children.push_back(std::move(child));
    }
}

bool NecessaryObjectsTitles::check_objs(const ObjsDataManager& catalogue) const
{
    for (const std::string& title : m_title_keys)
        if (catalogue.objs_data_with_title_key(title, false, true).empty()) {
            expect_failed((platform::utf8_to_ansi("Не найден объект c item = false и title_key = ") + title).c_str());
            return false;
        }
    return true;
}

// Gives the index of the first match, or -1. Later places with the same title are not reported, so
// both score group methods deal with one place per title.
int NecessaryObjectsTitles::find_place_by_title_key(const ObjsDataManager& catalogue, const std::vector<Place>& places,
                                                    const std::string& title_key)
{
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto presentation = place_presentation(catalogue, places[i]);
        if (presentation && presentation->title_key == title_key)
            return int(i);
    }
    return -1;
}

void NecessaryObjectsTitles::load_score_groups(const ObjsDataManager& catalogue,
                                               const lumora::xml::Document& document, const std::string& path,
                                               std::vector<Place>& places)
{
    for_each_score_group(document, path, "title_key", [&](const std::string& title, int score_group) {
        const int index = find_place_by_title_key(catalogue, places, title);
        if (index < 0)
            expect_failed(("Could not find place with title = " + title).c_str());
        else
            set_score_group(score_group, places[std::size_t(index)]);
    });
}

// Adds to "obj" children that already exist and creates none, so the titles must be in the
// document beforehand, as save_xml puts them there.
void NecessaryObjectsTitles::save_score_groups(const ObjsDataManager& catalogue, lumora::xml::Document& document,
                                               const std::string& path, const std::vector<Place>& places) const
{
    const auto node = document.find_node(path);
    if (!node)
        return;
    for (const auto& child : node->children) {
        if (child->name != "obj" || !child->find_attribute("title_key"))
            continue;
        const std::string title = attribute_text(*child, "title_key");
        const int index = find_place_by_title_key(catalogue, places, title);
        if (index < 0) {
            expect_failed(("Could not find place with title = " + title).c_str());
            continue;
        }
        // A score group already in the file stays as it is.
        const int number = places[std::size_t(index)].m_obj_creation_data.number;
        child->attributes.insert({"score_group", ansi_to_wide(std::to_string(number))});
    }
}

void NecessaryObjectsTitles::erase_objs_with_title_key(const ObjsDataManager& catalogue, ObjsDataMap& pool,
                                                       const std::string& title_key)
{
    for (const auto& record : catalogue.objs_data_with_title_key(title_key, false, false))
        pool.erase(record->name);
}

GeneratedObjs& NecessaryObjectsTitles::generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                                     std::vector<Place> places, float random_filling_percentage,
                                                     float not_everpresent_objects_percentage) const
{
    // The clamp keeps a negative number from becoming a huge size_t count.
    const std::vector<std::string> chosen = random_strings(m_title_keys, std::size_t(std::max(m_num, 0)));
    const std::size_t all_places = places.size();

    result.objs.clear();
    const auto tasks_list = std::make_shared<TasksListTitles>();
    tasks_list->set_output_group_size(m_output_group);
    result.tasks_list = tasks_list;
    ObjsDataMap pool = make_objs_data_map(catalogue);

    // The chosen titles: a place the marking fixed to the title, else a
    // random record of the title on a random empty place it fits.
    for (const std::string& title : chosen) {
        if (places.empty())
            break;
        // The title is compared through the object's final presentation, since a place stores an
        // object name and not a title.
        const auto fixed = std::find_if(places.begin(), places.end(), [&](const Place& place) {
            return is_named(place) && final_presentation_title_key(catalogue, place.obj_name()) == title;
        });
        // Without a match this equals places.size() and is not a usable index; the branch below
        // replaces it before it is used.
        std::size_t index = std::size_t(fixed - places.begin());
        std::string obj_name;
        if (fixed != places.end()) {
            obj_name = fixed->obj_name();
        } else {
            // Without an empty place this title is skipped, but the loop goes on because a later
            // title may still match a fixed place.
            if (std::all_of(places.begin(), places.end(), is_named))
                continue;
            const PlaceObjChoice choice = choose_place_and_obj_by_title_key(catalogue, places, title);
            if (!choice.found)
                continue;
            index = std::size_t(choice.place_index);
            obj_name = choice.obj_name;
        }
        tasks_list->add_title(title);
        // The creation data is read from the place, so the place may be removed only after this.
        result.objs.emplace_back(obj_name, places[index].m_obj_creation_data, 0);
        erase_objs_with_title_key(catalogue, pool, title);
        remove_place_unordered(places, index);
    }

    // The other fixed objects stay, without task elements of their own.
    for (std::size_t i = 0; i < places.size();) {
        if (!is_named(places[i])) {
            ++i;
            continue;
        }
        result.objs.emplace_back(places[i].obj_name(), places[i].m_obj_creation_data, 0);
        pool.erase(places[i].obj_name());
        remove_place_unordered(places, i);
    }

    // Random titles up to the number asked for.
    ObjDataList candidates = objs_data_of_map(pool);
    // A null result simply goes round again, so the loop's end rests on the call using up
    // candidates or places.
    while (!candidates.empty() && !places.empty() && int(tasks_list->size()) < m_num) {
        const auto placed = place_random_obj_data(catalogue, result, candidates, places, 1);
        if (!placed)
            continue;
        const std::string title = final_presentation_title_key(catalogue, placed->name);
        tasks_list->add_title(title);
        // All records of the title leave the list, so it is neither asked for twice nor shown
        // again by a filler.
        remove_objs_with_title_key(catalogue, candidates, title);
    }

    // Fillers up to the filling share of the places.
    const double filling = double(random_filling_percentage) / 100.0;
    while (!candidates.empty() && !places.empty()) {
        const std::size_t left = places.size();
        // The share counts every place taken so far, not just fillers. With 8 places and 25
        // percent, the loop stops once 2 are taken, as 2 / 8 = 0.25. The total cannot be zero
        // while a place is left.
        if (filling <= double(all_places - left) / double(all_places))
            break;
        place_random_obj_data(catalogue, result, candidates, places, 1);
    }

    // Runs parallel to result.objs, one flag per object in the same order, so nothing may be added
    // or removed between this loop and the call below. Takeable objects are the ones that may be
    // dropped.
    std::vector<bool> everpresents;
    everpresents.reserve(result.objs.size());
    for (const ObjCreationData& obj : result.objs) {
        const auto pres_data = data_of_final_presentation(catalogue, obj.obj_name);
        // An object that cannot be judged is kept.
        everpresents.push_back(!VANTR_EXPECT(pres_data) || !pres_data->takeable);
    }
    remove_not_everpresent_objs(result, std::move(everpresents), not_everpresent_objects_percentage, catalogue);
    return result;
}

// Fixed places first cross off the titles they satisfy; the titles left must then fit on the empty
// places. With m_num 5 and three titles, one of them fixed, two titles remain as required and 5 -
// 3 = 2 is passed as the number of further objects.
bool NecessaryObjectsTitles::check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const
{
    std::vector<std::string> wanted = m_title_keys;
    ObjsDataMap pool = make_objs_data_map(catalogue);
    std::vector<Place> empty_places;
    for (const Place& place : places) {
        if (!is_named(place)) {
            empty_places.push_back(place);
            continue;
        }
        const std::string title = final_presentation_title_key(catalogue, place.obj_name());
        const auto found = std::find(wanted.begin(), wanted.end(), title);
        if (found != wanted.end()) {
            // Crosses off one occurrence only, so a title listed twice needs two places. A further
            // fixed place with a title no longer wanted just takes its own record out of the pool.
            wanted.erase(found);
            erase_objs_with_title_key(catalogue, pool, title);
        } else {
            pool.erase(place.obj_name());
        }
    }
    std::vector<ObjDataList> required;
    for (const std::string& title : wanted)
        required.push_back(catalogue.objs_data_with_title_key(title, true, true));
    return FillChecker::can_fill(catalogue, required, objs_data_of_map(pool),
                                 m_num - int(m_title_keys.size()), empty_places);
}

} // namespace vantr::game::logic
