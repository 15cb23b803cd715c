// The level file's dynamic objects ("level/dyn_obj" + n) and the places
// their states stand on or carry.
#include "logic/LevelMarking.h"

#include "logic/DynamicObjData.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "vantr/Expect.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

#include <utility>

namespace vantr::game::logic {

namespace {

// The place's first position, a default one first when it has none.
const PlacePosition& first_position(Place& place)
{
    std::vector<PlacePosition>& positions = place.m_obj_creation_data.positions;
    // Asking for the position can change the place: an empty list gains a default entry, without
    // which front() would be undefined.
    if (positions.empty())
        positions.emplace_back();
    return positions.front();
}

// Makes the place ride on the record: one copy of its first position per
// state, the copy of `state_index` the current one.
void attach(Place& place, const DynObjInfo& info, std::size_t state_index)
{
    const PlacePosition first = first_position(place);
    std::vector<PlacePosition> positions(info.states.size(), first);
    // With three states and `state_index` 1, the copies are hidden, visible, hidden. The record's
    // states must be complete by now, as their number sets the number of copies.
    for (std::size_t k = 0; k < positions.size(); ++k)
        positions[k].set_visible(k == state_index);
    place.m_obj_creation_data.set_parent(info.id, std::move(positions));
}

// The "obj_name" of every "child" element of the state's element, in order.
std::vector<std::string> child_names(const lumora::xml::Document& document, const std::string& state_path)
{
    std::vector<std::string> names;
    // The document's paths begin at the root element, which the attribute reader's paths leave
    // out.
    const std::shared_ptr<lumora::xml::Node> node = document.find_node("root/" + state_path);
    if (!node)
        return names;
    for (const std::shared_ptr<lumora::xml::Node>& child : node->children)
        if (child->name == "child")
            if (const lumora::xml::Attribute* name = child->find_attribute("obj_name"))
                names.push_back(wide_to_ansi(name->value));
    return names;
}

} // namespace

void LevelMarking::read_dyn_objs(Game& game, const std::string& file_name)
{
    // Emptied before the file is opened, so a file that cannot be read leaves no records of an
    // earlier one.
    m_xml_dyn_objs.clear();
    lumora::XmlAttributesReader reader;
    if (!reader.load(file_name))
        return;
    // The file is parsed a second time as a tree, because a state may have several "child"
    // elements of the same name, which are gathered by walking its node.
    lumora::xml::Document document;
    const bool loaded = document.load(file_name);
    VANTR_EXPECT(loaded);
    const ObjsDataManager& catalogue = *game.objs_data_manager();

    // A state shown by an object on a level place; false when the object
    // or its place is missing.
    const auto read_placed_state = [&](const std::string& obj_name, const DynObjInfo& info,
                                       DynObjStateInfo& state) {
        // Both the catalogue and the places are consulted before giving up, so a name missing from
        // both is logged twice, once for each.
        const bool known = catalogue.exist(obj_name);
        if (!known)
            expect_failed("obj_data");
        Place* place = find_place_by_obj_name(obj_name);
        if (!place)
            expect_failed("place_it != m_places.end()");
        if (!known || !place)
            return false;
        state.presentation = catalogue.obj_data(obj_name)->presentation_name();
        // The state gets its own copy of the position, while the place id ties it to the place and
        // keeps the generator from filling that place.
        state.position = first_position(*place);
        state.place_id = place->id;
        // A record that is missing or of another type gives null here. That is logged, but the
        // state is still accepted; it is just not added to the catalogue's record.
        const auto record =
            catalogue.exist(info.obj_name) ? std::dynamic_pointer_cast<DynamicObjData>(catalogue.obj_data(info.obj_name))
                                           : nullptr;
        if (record)
            record->add_state_presentation(state.presentation);
        else
            expect_failed("dyn_obj_data");
        return true;
    };

    // A state drawn from its own picture in window `w`.
    const auto read_picture_state = [&](const std::string& path, const DynObjInfo& info, int w,
                                        DynObjStateInfo& state) {
        const std::string file_key = path + "/presentation/@file_name";
        // All four attributes are required. This is also how a list of states normally ends: a
        // state number absent from the file has none of them.
        if (!reader.exists(file_key) || !reader.exists(path + "/@plane_index") || !reader.exists(path + "/@position") ||
            !reader.exists(path + "/@level"))
            return false;
        state.presentation = reader.get(file_key);
        const int plane = int(lumora::ConfigAttribute(reader.get(path + "/@plane_index")));
        const math::Point2<int> point = math::point2i_from_str(reader.get(path + "/@position"));
        const int level = int(lumora::ConfigAttribute(reader.get(path + "/@level")));
        game.presentation_of(info.obj_name, file_name, path + "/presentation");
        // A picture state stands on no place, so it carries -1 instead of a place id.
        state.place_id = -1;
        // Bound to window `w`, so the same picture state gets a different position in each
        // window's record.
        state.position = PlacePosition(w, plane, {float(point.x), float(point.y)}, level, true);
        const GameCreator::ImageParams box = game.image_params(state.presentation);
        state.position.image_quad().set_image_box({box[0], box[1]}, {box[2], box[3]});
        return true;
    };

    // A level with two windows and three dynamic objects gives six records, and those of one
    // object share its id. Without windows no records are made.
    for (int w = 0; w < int(m_windows.size()); ++w) {
        for (int n = 0;; ++n) {
            const std::string path = "level/dyn_obj" + std::to_string(n);
            // Numbering must be unbroken: with dyn_obj0, dyn_obj1 and dyn_obj3, the last is not
            // reached.
            if (!reader.exists(path + "/@id"))
                break;
            DynObjInfo info;
            info.id = reader.get(path + "/@id");
            info.obj_name = game.dyn_obj_data_of(file_name, path);
            info.locked = reader.get_bool(path + "/@locked", false);
            info.key_name = reader.get(path + "/@key_name");
            // A mini game needs both its type and its id; with only one of them given, the record
            // is left without either.
            if (reader.exists(path + "/mini_game/@type") && reader.exists(path + "/mini_game/@id")) {
                info.mini_game_type = reader.get(path + "/mini_game/@type");
                info.mini_game_id = reader.get(path + "/mini_game/@id");
            }

            // Children are only noted here and attached after the last state, because attach()
            // makes one position copy per state and needs the final number.
            std::vector<std::pair<std::size_t, std::string>> children;
            for (int k = 0;; ++k) {
                const std::string state_path = path + "/state" + std::to_string(k);
                DynObjStateInfo state;
                // The presence of "obj_name" decides the kind of state. A named object that cannot
                // be found does not fall back to a picture.
                const bool read = reader.exists(state_path + "/@obj_name")
                                      ? read_placed_state(reader.get(state_path + "/@obj_name"), info, state)
                                      : read_picture_state(state_path, info, w, state);
                // The first state that cannot be read ends the list, even if later ones are sound;
                // states before it are kept, and a record with none is still added.
                if (!read)
                    break;
                state.separate_window = reader.get_bool(state_path + "/@separate_window", false);
                state.movement.read_xml(reader, state_path + "/movement");
                info.states.push_back(std::move(state));
                for (std::string& name : child_names(document, state_path))
                    children.emplace_back(std::size_t(k), std::move(name));
            }

            for (const auto& [k, name] : children) {
                Place* place = find_place_by_obj_name(name);
                if (!place)
                    expect_failed("place_it != m_places.end()");
                if (k >= info.states.size())
                    expect_failed("state_index < dyn_obj_info.states.size()");
                if (!place || k >= info.states.size())
                    continue;
                // A place already riding on another record is logged but attached all the same, so
                // the later record wins. A repeat from another window has the same id and is not
                // logged.
                if (!place->parent_id().empty() && place->parent_id() != info.id)
                    expect_failed("place.parent_id().empty() || place.parent_id() == dyn_obj_info.id");
                attach(*place, info, k);
            }
            // Moved only after the children are attached, since attach() still reads the record's
            // id and states.
            m_xml_dyn_objs.push_back(std::move(info));
        }
    }
}

} // namespace vantr::game::logic
