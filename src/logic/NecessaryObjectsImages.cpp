/*
 * Builds and checks levels whose task is a set of pictures. Generation works on its own copy of
 * the places and on a pool of catalogue records, and both shrink as it goes. Named presentations
 * come first, then the other objects fixed by the marking, then random presentations until the
 * task has m_num items, then plain filling. The order matters, because a later step draws from
 * what the earlier ones left. check_marking answers beforehand whether the empty places can hold
 * what is still missing.
 */
#include "logic/NecessaryObjectsImages.h"

#include "logic/FillChecker.h"
#include "logic/Game.h"
#include "logic/ListCount.h"
#include "logic/TasksListImages.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Throw.h"
#include "lumora/xml/Document.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const Factory<NecessaryObjectsImages> g_factory("vantr::game::logic::NecessaryObjectsImages");

// A stored name is at least its length.
constexpr std::size_t kMinNameSize = 4;

// The element of a presentation as it lies on the place: turned and
// mirrored as its first position's image is.
ImageTaskItem image_item(const std::string& presentation_name, const Place& place)
{
    const TextureQuad& quad = place.m_obj_creation_data.first_position().image_quad();
    return {presentation_name, quad.angle, quad.display_flags[0] != 0, quad.display_flags[1] != 0};
}

void create(GeneratedObjs& result, const Place& place)
{
    result.objs.emplace_back(place.obj_name(), place.m_obj_creation_data, 0);
}

// Several records may share one presentation, so erasing by object name would leave its twins in
// the pool, and a later draw could put a second object with the same picture on the level.
void erase_objs_with_presentation(ObjsDataMap& pool, const std::string& presentation_name)
{
    std::erase_if(pool, [&](const auto& entry) { return entry.second->presentation_name() == presentation_name; });
}

// The first named place whose object shows the presentation; -1 when none does.
int named_place_of(const ObjsDataManager& catalogue, const std::vector<Place>& places,
                   const std::string& presentation_name)
{
    // The lowest index wins. A second place with the same picture is not taken for this name and
    // is made later with the other fixed objects.
    for (std::size_t i = 0; i < places.size(); ++i)
        if (!places[i].obj_name().empty() &&
            final_presentation_file_name(catalogue, places[i].obj_name()) == presentation_name)
            return int(i);
    return -1;
}

} // namespace

void NecessaryObjectsImages::write(io::OStream& stream) const
{
    NecessaryObjects::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_image_type));
    write_list(stream, m_presentation_names, [](io::OStream& out, const std::string& name) {
        io::write_string(out, name);
    });
}

void NecessaryObjectsImages::read(io::IStream& stream)
{
    // Must follow the order of write, since the stream carries no field names: base part, version,
    // image type, names.
    NecessaryObjects::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_image_type);
    read_list(stream, m_presentation_names, kMinNameSize,
              [](io::IStream& in, std::string& name) { io::read_string(in, name); });
}

// Fixed objects cross their presentation off the wanted names, one name per place; what remains
// has to go onto the empty places together with m_num minus the name count of random ones. With
// m_num 5 and three names, one of them already on a place, two candidate lists are required and
// two further objects come from the pool. All names are required here, while generate_objs asks
// for at most m_num of them.
bool NecessaryObjectsImages::check_marking(const ObjsDataManager& catalogue, const std::vector<Place>& places) const
{
    std::vector<std::string> wanted = m_presentation_names;
    ObjsDataMap pool = make_objs_data_map(catalogue);
    std::vector<Place> free_places;
    for (const Place& place : places) {
        if (place.obj_name().empty()) {
            free_places.push_back(place);
            continue;
        }
        const std::string presentation_name = final_presentation_file_name(catalogue, place.obj_name());
        const auto found = std::find(wanted.begin(), wanted.end(), presentation_name);
        if (found != wanted.end()) {
            wanted.erase(found);
            erase_objs_with_presentation(pool, presentation_name);
        } else {
            pool.erase(place.obj_name());
        }
    }
    std::vector<ObjDataList> required;
    for (const std::string& name : wanted)
        required.push_back(catalogue.objs_data_with_presentation(name, true, true));
    return FillChecker::can_fill(catalogue, required, objs_data_of_map(pool),
                                 m_num - int(m_presentation_names.size()), free_places);
}

GeneratedObjs& NecessaryObjectsImages::generate_objs(GeneratedObjs& result, const ObjsDataManager& catalogue,
                                 std::vector<Place> places, float random_filling_percentage,
                                 float not_everpresent_objects_percentage) const
{
    // A negative m_num is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned count.
    const std::vector<std::string> chosen = random_strings(m_presentation_names, std::size_t(std::max(m_num, 0)));
    // Taken before places start to disappear; the filling percentage refers to this full number.
    const std::size_t total = places.size();
    result.objs.clear();
    auto tasks_list = std::make_shared<TasksListImages>();
    tasks_list->set_output_group_size(m_output_group);
    result.tasks_list = tasks_list;
    ObjsDataMap pool = make_objs_data_map(catalogue);

    for (const std::string& presentation_name : chosen) {
        if (places.empty())
            break;
        int at = named_place_of(catalogue, places, presentation_name);
        if (at < 0) {
            const PlaceObjChoice choice = choose_place_and_obj_by_presentation_name(catalogue, places, presentation_name);
            // A name that finds no place is skipped without a task item, so the random top-up
            // below may fill its slot in the count.
            if (!choice.found)
                continue;
            at = choice.place_index;
            // Writing the name into the local copy makes the place look like one fixed by the
            // marking, so both cases share the code below.
            places[std::size_t(at)].m_obj_creation_data.obj_name = choice.obj_name;
        }
        const Place& place = places[std::size_t(at)];
        tasks_list->add_item(image_item(presentation_name, place));
        create(result, place);
        erase_objs_with_presentation(pool, presentation_name);
        // Comes last because `place` refers to an element of the vector that this call changes.
        remove_place_unordered(places, std::size_t(at));
    }
    // Fixed objects outside the chosen names are made without a task item. The index stands still
    // after a removal, since another place has then moved to position i.
    for (std::size_t i = 0; i < places.size();) {
        if (places[i].obj_name().empty()) {
            ++i;
            continue;
        }
        create(result, places[i]);
        pool.erase(places[i].obj_name());
        remove_place_unordered(places, i);
    }

    ObjDataList candidates = objs_data_of_map(pool);
    // Tops the task up to m_num: with m_num 5 and three items so far, two more are drawn. The
    // drawn presentation leaves the candidates together with all its records, so the same picture
    // is not asked for twice.
    while (!candidates.empty() && !places.empty() && tasks_list->size() < unsigned(std::max(m_num, 0))) {
        const PlacedObj placed = place_random_obj(catalogue, result, candidates, places, 1);
        if (!placed.obj_data)
            break;
        const std::string presentation_name = placed.obj_data->presentation_name();
        tasks_list->add_item(image_item(presentation_name, placed.place));
        remove_objs_with_presentation_name(candidates, presentation_name);
    }
    const double filling = double(random_filling_percentage) / 100.0;
    // Compares the occupied share with the wanted one, task and fixed objects included. With 20
    // places and 50 percent, 9 occupied gives 0.45 and another object is drawn, while 10 gives 0.5
    // and the loop ends. The test for empty places also keeps the division away from a total of 0.
    while (!candidates.empty() && !places.empty() &&
           filling > double(total - places.size()) / double(total))
        if (!place_random_obj_data(catalogue, result, candidates, places, 1))
            break;

    // Objects that cannot be taken always stay; one without a presentation
    // stays too, as nothing tells whether it could be taken.
    std::vector<bool> everpresents;
    // The flags run parallel to result.objs, so this loop has to come after the last object is
    // added.
    for (const ObjCreationData& obj : result.objs) {
        const auto pres_data = data_of_final_presentation(catalogue, obj.obj_name);
        everpresents.push_back(VANTR_EXPECT(pres_data) ? !pres_data->takeable : true);
    }
    remove_not_everpresent_objs(result, std::move(everpresents), not_everpresent_objects_percentage, catalogue);
    return result;
}

// Stops at the first name without a record and reports that one alone; an empty name list passes.
bool NecessaryObjectsImages::check_objs(const ObjsDataManager& catalogue) const
{
    for (const std::string& name : m_presentation_names) {
        if (catalogue.objs_data_with_presentation(name, false, true).empty()) {
            expect_failed((platform::utf8_to_ansi("Не найден объект c item = false и presentation_name = ") + name).c_str());
            return false;
        }
    }
    return true;
}

void NecessaryObjectsImages::save_xml(lumora::xml::Document&, const std::string&) const
{
    throw_exception("NOT IMPLEMENTED");
}

// The image type is not part of what is read here, so the object keeps the one given to its
// constructor.
void NecessaryObjectsImages::load_xml(const lumora::xml::Document& document, const std::string& path)
{
    NecessaryObjects::load_xml(document, path);
    read_obj_names(document, path, "presentation_name", m_presentation_names);
}

void NecessaryObjectsImages::save_score_groups(const ObjsDataManager&, lumora::xml::Document&, const std::string&,
                                               const std::vector<Place>&) const
{
    throw_exception("NOT IMPLEMENTED");
}

// An entry without a matching place is reported and the rest are still applied. Two entries with
// the same name both reach the same first place.
void NecessaryObjectsImages::load_score_groups(const ObjsDataManager& catalogue,
                                               const lumora::xml::Document& document, const std::string& path,
                                               std::vector<Place>& places)
{
    for_each_score_group(document, path, "presentation_name", [&](const std::string& name, int score_group) {
        if (Place* place = find_place_by_presentation(catalogue, places, name))
            set_score_group(score_group, *place);
        else
            expect_failed(("Could not find place with presentation_name = " + name).c_str());
    });
}

// The result points into the caller's vector and is valid only until that vector is resized or
// reordered.
Place* NecessaryObjectsImages::find_place_by_presentation(const ObjsDataManager& catalogue,
                                                          std::vector<Place>& places,
                                                          const std::string& presentation_name)
{
    for (Place& place : places) {
        const auto presentation = place_presentation(catalogue, place);
        if (presentation && presentation->file_name == presentation_name)
            return &place;
    }
    return nullptr;
}

} // namespace vantr::game::logic
