// The place editor's side of the record it shares with the dialog library:
// the operations the dialog calls, the values it shows and the lists.
#include "gui/editor/EditorInterface.h"

#include "core/CampaignBase.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelDescriptor.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ImageCache.h"
#include "gui/render/PresentationFrame.h"
#include "gui/editor/EditorDrawLevels.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "gui/render/PlaceRenderer.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/ObjData.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "platform/window/MessageBox.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/FileFinder.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");
const LogChannel g_log("Pelmar.EditorInterface", LogChannel::kError, 0);
// Placeholder shown as the first entry of the object and shadow lists. set_object and set_shadow
// turn it back into an empty string, so the placeholder text itself is not stored in a place.
const char* const kEmpty = "<empty>";

// The colorize colour is kept as three ints in the params' colour block.
void set_colorize_color(logic::TextureQuad& quad, const Vorn::Color& color)
{
    // The block holds raw ints in red, green, blue order, so the channels are gathered in an int
    // array and copied byte for byte. The block must have room for three ints; alpha is not
    // stored.
    const int rgb[3] = {color.mRed, color.mGreen, color.mBlue};
    std::memcpy(quad.display_block.data(), rgb, sizeof rgb);
}

} // namespace

// Must run before the change it protects. A snapshot taken afterwards would already hold the new
// value, and undo would have nothing to go back to.
void EditorInterface::record()
{
    m_undo.save_state();
}

// Tells the dialog that the record's values have changed. The slot gets its empty default in
// bind_callbacks, so binding has to come before the first selection.
void EditorInterface::apply_params()
{
    if (!m_callbacks.editor_apply_params)
        expect_failed("m_callbacks.editor_apply_params");
    m_callbacks.editor_apply_params();
}

// Common path of the slots that edit one place: snapshot, then look up the selection, then hand
// the change the place together with its editable position. Without a selection the change is not
// run.
template <class Change>
void EditorInterface::change_selected(bool snapshot, Change change)
{
    if (snapshot)
        record();
    if (logic::Place* place = selected())
        change(*place, editable_position(m_desktop.game(), *place));
}

// The slots capture this and the returned pointer leads into the editor itself, so neither may be
// used after the editor is destroyed. The dialog writes a value into the record first and then
// calls the matching slot, which reads it from there.
EditorCallbacks* EditorInterface::bind_callbacks()
{
    EditorCallbacks& c = m_callbacks;
    c.open_level = [this] { open_level(); };
    // The number in each slot's name equals the value of the mode it sets, for example set_mode_3
    // and mask_source = 3. Renumbering ObjEditMode would break that match.
    c.set_mode_0 = [this] { set_mode(ObjEditMode::add_place); };
    c.set_mode_1 = [this] { set_mode(ObjEditMode::texture_corners); };
    c.set_mode_2 = [this] { set_mode(ObjEditMode::mask_paint); };
    c.set_mode_3 = [this] { set_mode(ObjEditMode::mask_source); };
    c.set_mode_4 = [this] { set_mode(ObjEditMode::select); };
    c.empty = [] {};
    c.next_plane = [this] { next_plane(); };
    c.previous_plane = [this] { previous_plane(); };
    c.refit_all = [this] { refit_all(); };
    c.save = [this] { save(); };
    c.raise_place = [this] { raise_or_lower_place(true); };
    c.lower_place = [this] { raise_or_lower_place(false); };
    c.delete_place = [this] { delete_place(); };
    c.raise_dyn_state = [this] { raise_or_lower_dyn_state(true); };
    c.lower_dyn_state = [this] { raise_or_lower_dyn_state(false); };
    // A harmless default the dialog replaces: without the dialog the editor
    // still selects and drags.
    c.editor_apply_params = [] {};
    bind_place_slots();
    bind_value_slots();
    return &m_callbacks;
}

// The slots that change the place and record a snapshot first.
void EditorInterface::bind_place_slots()
{
    using Place = logic::Place;
    using Position = logic::PlacePosition;
    EditorCallbacks& c = m_callbacks;
    // The selection is tested here as well as in change_selected, so that a refused call returns
    // before a snapshot is recorded.
    c.set_object = [this] {
        // An index the list does not have (a dialog's slip) changes nothing.
        if (m_callbacks.object_index < 0 || std::size_t(m_callbacks.object_index) >= m_callbacks.objects.size() ||
            !selected())
            return;
        change_selected(true, [this](Place& place, Position& position) {
            // The list holds pairs of group and name; only the name, the second part, identifies
            // the object.
            const std::string& name = m_callbacks.objects[std::size_t(m_callbacks.object_index)].second;
            // The name has to be stored before fit_to_image runs, because the fit looks the object
            // up by the place's current name.
            place.m_obj_creation_data.obj_name = name == kEmpty ? std::string() : name;
            fit_to_image(place, position);
        });
    };
    c.set_parent = [this] {
        logic::Place* place = selected();
        if (!place)
            return;
        // The shared pointer is kept in a local so that the object stays alive while its raw
        // pointer is handed to the place below.
        const std::shared_ptr<logic::DynamicObj> parent = m_desktop.game().dyn_obj(m_callbacks.parent_id).lock();
        // A non-empty id that matches no object is wiped from the record and the place is left
        // alone, with no snapshot. An empty id passes this test, and if no object answers to it
        // the place is given a null parent.
        if (!m_callbacks.parent_id.empty() && !parent) {
            m_callbacks.parent_id.clear();
            return;
        }
        record();
        place->set_parent_dyn_obj(parent.get());
    };
    c.set_position = [this] {
        change_selected(true, [this](Place&, Position& p) { p.set_position({m_callbacks.pos_x, m_callbacks.pos_y}); });
    };
    c.set_mask_name = [this] {
        change_selected(true, [this](Place&, Position& p) { p.set_mask_source(m_callbacks.mask_name); });
    };
    // The record's cache_flag carries the position's visibility. select_place reads it back from
    // visible(), so the two must stay paired.
    c.set_cache_flag = [this] {
        change_selected(true, [this](Place&, Position& p) { p.set_visible(m_callbacks.cache_flag); });
    };
    c.set_creation_flag = [this] {
        change_selected(true, [this](Place& place, Position&) {
            place.m_obj_creation_data.light_on = m_callbacks.creation_flag;
        });
    };
    c.set_flag1 = [this] {
        change_selected(true, [this](Place& place, Position&) { place.editor_flag = m_callbacks.flag1; });
    };
    c.set_flag2 = [this] {
        change_selected(true, [this](Place& place, Position&) { place.everpresent = m_callbacks.flag2; });
    };
    c.set_creation_number = [this] {
        change_selected(true, [this](Place& place, Position&) {
            place.m_obj_creation_data.number = m_callbacks.creation_number;
        });
    };
    c.set_flip_x = [this] {
        change_selected(true, [this](Place&, Position& p) { p.image_quad().display_flags[0] = m_callbacks.flip_x; });
    };
    c.set_flip_y = [this] {
        change_selected(true, [this](Place&, Position& p) { p.image_quad().display_flags[1] = m_callbacks.flip_y; });
    };
    // Follows set_object, with two differences: the shadow list holds plain names instead of
    // pairs, and no refit follows because the object's image is unchanged.
    c.set_shadow = [this] {
        if (m_callbacks.shadow_index < 0 || std::size_t(m_callbacks.shadow_index) >= m_callbacks.shadows.size() ||
            !selected())
            return;
        change_selected(true, [this](Place& place, Position&) {
            const std::string& name = m_callbacks.shadows[std::size_t(m_callbacks.shadow_index)];
            place.m_obj_creation_data.shadow_name = name == kEmpty ? std::string() : name;
        });
    };
}

// The sliders record no snapshot: an undo after them takes them back with
// the last recorded change before them, and a redo brings both again.
void EditorInterface::bind_value_slots()
{
    EditorCallbacks& c = m_callbacks;
    // Wraps a setter into a slot that does nothing without a selection and otherwise passes it the
    // image quad and the shadow quad. The setter is captured by value because the slot outlives
    // this function. The position is fetched anew on each call, so a slot follows the selection of
    // the moment.
    const auto slider = [this](std::function<void(logic::TextureQuad& image, logic::TextureQuad& shadow)> set) {
        return [this, set] {
            if (!selected())
                return;
            logic::PlacePosition& position = editable_position(m_desktop.game(), *selected());
            set(position.image_quad(), position.shadow_quad());
        };
    };
    using Quad = logic::TextureQuad;
    // Writes the colour along with the flag, so the tint matches the current hue as soon as it is
    // switched on.
    c.set_colorize = slider([this](Quad& q, Quad&) {
        q.display_flag = m_callbacks.colorize ? 1 : 0;
        set_colorize_color(q, hue_to_color(m_callbacks.hue));
    });
    // The indices of display_values are fixed: 0 brightness, 1 contrast, 2 saturation, 3 hue.
    // select_place reads them in the same order.
    c.set_brightness = slider([this](Quad& q, Quad&) { q.display_values[0] = m_callbacks.brightness; });
    c.set_contrast = slider([this](Quad& q, Quad&) { q.display_values[1] = m_callbacks.contrast; });
    c.set_saturation = slider([this](Quad& q, Quad&) { q.display_values[2] = m_callbacks.saturation; });
    // The hue lives in two places, as a display value and as the colorize colour derived from it.
    // Both are written here so that they cannot drift apart.
    c.set_hue = slider([this](Quad& q, Quad&) {
        q.display_values[3] = m_callbacks.hue;
        set_colorize_color(q, hue_to_color(m_callbacks.hue));
    });
    c.set_alpha = slider([this](Quad& q, Quad&) { q.alpha = m_callbacks.alpha; });
    c.set_angle = slider([this](Quad& q, Quad&) {
        // When the quad refuses the angle, the record takes back the angle the quad has, so the
        // dialog's value and the place agree again. The scale and the two shadow setters below do
        // the same.
        if (!q.set_rotation(m_callbacks.angle))
            m_callbacks.angle = q.angle;
    });
    c.set_scale = slider([this](Quad& q, Quad&) {
        if (!q.set_scale(m_callbacks.scale))
            m_callbacks.scale = q.scale;
    });
    c.set_shadow_alpha = slider([this](Quad&, Quad& s) { s.alpha = m_callbacks.shadow_alpha; });
    c.set_shadow_angle = slider([this](Quad&, Quad& s) {
        if (!s.set_rotation(m_callbacks.shadow_angle))
            m_callbacks.shadow_angle = s.angle;
    });
    c.set_shadow_scale = slider([this](Quad&, Quad& s) {
        if (!s.set_scale(m_callbacks.shadow_scale))
            m_callbacks.shadow_scale = s.scale;
    });
}

// Makes the place current and copies its values into the record, the reverse of what the slots do.
// The end iterator means no selection. The dialog is notified once, at the very end, when the
// values are complete.
void EditorInterface::select_place(Places::iterator place)
{
    // The renderers are keyed by the address of their place, which works because list nodes do not
    // move. The end test comes first, since the end iterator must not be dereferenced; with it,
    // every living renderer is unmarked.
    for (auto& [key, weak] : m_place_renderers)
        if (const auto renderer = weak.lock())
            renderer->set_selected(place != m_undo.places.end() && key == &*place);
    m_selected_place = place;
    EditorCallbacks& c = m_callbacks;
    if (place == m_undo.places.end()) {
        // Neutral values for an empty selection. Most are zero or false, but the scales are 1 and
        // cache_flag is true.
        c.pos_x = c.pos_y = 0.0f;
        c.flag1 = c.flag2 = false;
        c.cache_flag = true;
        c.creation_flag = c.flip_x = c.flip_y = c.colorize = false;
        c.creation_number = 0;
        c.brightness = c.contrast = c.saturation = c.hue = c.alpha = c.angle = 0.0f;
        c.scale = 1.0f;
        c.shadow_alpha = c.shadow_angle = 0.0f;
        c.shadow_scale = 1.0f;
        c.mask_name.clear();
    } else {
        const logic::PlacePosition& position = editable_position(m_desktop.game(), *place);
        const logic::TextureQuad& quad = position.image_quad();
        const logic::TextureQuad& shadow = position.shadow_quad();
        c.parent_id = place->parent_id();
        c.flag1 = place->editor_flag;
        c.flag2 = place->everpresent;
        c.cache_flag = position.visible();
        c.creation_flag = place->m_obj_creation_data.light_on;
        c.flip_x = quad.display_flags[0] != 0;
        c.flip_y = quad.display_flags[1] != 0;
        // The lists are searched with apply set to false; otherwise the dialog would be notified
        // while the record is still half filled.
        select_object_in_list(place->obj_name(), false);
        select_shadow_in_list(place->m_obj_creation_data.shadow_name, false);
        c.pos_x = position.position().x;
        c.pos_y = position.position().y;
        c.creation_number = place->m_obj_creation_data.number;
        c.brightness = quad.display_values[0];
        c.contrast = quad.display_values[1];
        c.saturation = quad.display_values[2];
        c.hue = quad.display_values[3];
        c.alpha = quad.alpha;
        c.angle = quad.angle;
        c.scale = quad.scale;
        c.shadow_alpha = shadow.alpha;
        c.shadow_angle = shadow.angle;
        c.shadow_scale = shadow.scale;
        c.colorize = quad.display_flag != 0;
        c.mask_name = position.mask_source();
    }
    apply_params();
}

// Selecting the same place again reloads the record from it and notifies the dialog. Without a
// selection the record is left as it is.
void EditorInterface::refresh_selected()
{
    if (selected())
        select_place(m_selected_place);
}

// Rebuilds the object list before searching it, which also resets the index to -1. A name that is
// not in the list leaves it at -1, a value set_object refuses.
void EditorInterface::select_object_in_list(const std::string& name, bool apply)
{
    fill_objects();
    for (std::size_t i = 0; i < m_callbacks.objects.size(); ++i)
        if (m_callbacks.objects[i].second == name) {
            m_callbacks.object_index = int(i);
            break;
        }
    if (apply)
        apply_params();
}

// Unlike the object search, this one uses the shadow list as it was last filled, so fill_shadows
// has to run beforehand for a name to be found.
void EditorInterface::select_shadow_in_list(const std::string& name, bool apply)
{
    m_callbacks.shadow_index = -1;
    for (std::size_t i = 0; i < m_callbacks.shadows.size(); ++i)
        if (m_callbacks.shadows[i] == name) {
            m_callbacks.shadow_index = int(i);
            break;
        }
    if (apply)
        apply_params();
}

// Entry 0 is the placeholder, so the first catalogue object gets index 1. Refilling drops the
// chosen index, because an old one could point at a different object.
void EditorInterface::fill_objects()
{
    m_callbacks.objects.assign(1, {kEmpty, kEmpty});
    const auto& data = m_desktop.game().objs_data_manager()->data();
    if (data)
        for (const auto& [name, record] : data->objs) {
            if (!record) {
                expect_failed("obj_data");
                continue;
            }
            // Dynamic objects are left out of this list; fill_dyn_objs lists those of the running
            // game separately.
            if (record->type != logic::type_dynamic)
                m_callbacks.objects.emplace_back(record->group, record->name);
        }
    m_callbacks.object_index = -1;
}

void EditorInterface::fill_shadows()
{
    m_callbacks.shadows.assign(1, kEmpty);
    const auto& data = m_desktop.game().objs_data_manager()->data();
    if (data)
        for (const auto& entry : data->shadows)
            m_callbacks.shadows.push_back(entry.first);
    m_callbacks.shadow_index = -1;
}

// Asks for objects by number from 0 and stops at the first number without a living one, so the
// numbering must have no gaps for the list to be complete. Each entry pairs an id with its count
// of states.
void EditorInterface::fill_dyn_objs()
{
    m_callbacks.dyn_objs.clear();
    const logic::Game& game = m_desktop.game();
    for (int n = 0;; ++n) {
        const std::shared_ptr<logic::DynamicObj> obj = game.dyn_obj(n).lock();
        if (!obj)
            break;
        m_callbacks.dyn_objs.emplace_back(obj->id(), int(obj->states().size()));
    }
    // With the id cleared, raise_or_lower_dyn_state does nothing until a new object is chosen.
    m_callbacks.dyn_obj_id.clear();
}

// Builds level_names and m_levels side by side, campaign levels first and dialog files after them.
// Equal positions in both must mean the same level, because open_level uses the dialog's index on
// m_levels.
void EditorInterface::fill_levels()
{
    m_callbacks.level_names.clear();
    m_levels.clear();
    m_callbacks.level_index = -1;
    const auto add = [this](const std::string& name, const core::LevelLocation& location) {
        // The size is read before the push, so it is the index the new entry is about to get.
        if (location == m_desktop.level())
            m_callbacks.level_index = int(m_levels.size());
        m_callbacks.level_names.push_back(name);
        m_levels.push_back(location);
    };
    if (const core::CampaignBase* campaign = m_desktop.session().campaign())
        for (const InternedString& id : campaign->level_ids())
            for (const core::LevelActionDescriptor& action : campaign->level(id).actions) {
                // An action counts only if both its type and its data say it is a game. The first
                // such action represents the level and the rest are skipped, so a campaign level
                // appears at most once here.
                const auto* game = dynamic_cast<const core::LevelActionData_Game*>(action.data.get());
                if (action.type != core::LevelActionDescriptor::game || !game)
                    continue;
                add(game->fname, core::LevelLocation(id, game->fname));
                break;
            }
    for (const FileFinder::Entry& entry : FileFinder(g_levels_dir.value() + "/dialogs/*.xml", FileFinder::kFiles)) {
        const std::string full = entry.path();
        // The last four characters are cut off below as the extension. A shorter name would make
        // the unsigned subtraction wrap around.
        if (entry.name.size() < 4 || full.size() < 4) {
            expect_failed(entry.name.size() < 4 ? "fname.size() >= 4" : "fname_full.size() >= 4");
            continue;
        }
        if (!File::exists(full))
            continue;
        // For example "intro.xml" has 9 characters, keeps the first 5 and becomes
        // "/dialogs/intro".
        const std::string name = "/dialogs/" + entry.name.substr(0, entry.name.size() - 4);
        add(name, core::LevelLocation::from_name(name));
    }
}

void EditorInterface::open_level()
{
    // The index comes from the dialog and is checked before it is used. Choosing the level that is
    // already open does nothing, so it does not reload the places.
    const int index = m_callbacks.level_index;
    if (index < 0 || std::size_t(index) >= m_levels.size() || m_levels[std::size_t(index)] == m_desktop.level())
        return;
    // The order matters: the renderers of the old places go first, then the desktop switches and
    // prepares the new game, and only then are the places read again from it.
    remove_place_renderers();
    m_desktop.set_level(m_levels[std::size_t(index)]);
    m_desktop.prepare_game();
    reload_places();
}

void EditorInterface::save()
{
    logic::LevelMarking& marking = m_desktop.game().level_marking();
    // A copy, because set_places replaces the marking's places before the write is known to
    // succeed. The editor's own list is not touched by a failure, so the edits remain and saving
    // can be tried again.
    const std::vector<logic::Place> previous = marking.places();
    marking.set_places(m_undo.places_vector());
    try {
        marking.save_dat();
    } catch (const std::exception& error) {
        // The level keeps what it had; the developer learns why.
        marking.set_places(previous);
        log_text(g_log, error.what());
        platform::message_box(nullptr, error.what(), "Error", platform::MB_OK);
    }
}

// Each check returns before anything is written, so on false the position is exactly as it was.
bool EditorInterface::fit_to_image(logic::Place& place, logic::PlacePosition& position) const
{
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    lumora::Skin* skin = lumora::skin();
    if (!skin || !catalogue.exist(place.obj_name()))
        return false;
    const std::string name = logic::presentation_name_by_type(*catalogue.obj_data(place.obj_name()));
    if (!catalogue.presentation_exists(name))
        return false;
    const std::shared_ptr<logic::PresentationData> data = catalogue.presentation_data(name);
    const ImageCache::Image image = m_desktop.image_cache().obj_image(name);
    if (!image)
        return false;
    const math::Dimensions2<int> frame = presentation_frame_size(*image, *data);
    // The cel sizes are divisors below, so zero must be turned away here.
    if (image->GetCelWidth() <= 0 || image->GetCelHeight() <= 0)
        return false;
    const float cw = float(image->GetCelWidth()), ch = float(image->GetCelHeight());
    // The box takes the frame's size, while the junction point becomes a fraction of the cel. With
    // a 200 by 100 cel, a junction at (50, 100) gives (0.25, 1.0).
    position.image_quad().set_image_box({float(frame.width), float(frame.height)},
                                        {data->junction_point.x / cw, data->junction_point.y / ch});
    return true;
}

// Drops the skin's caches and reads the object data again before the loop, so that the fits come
// after both. A place that cannot be fitted keeps its box, but its renderer's caches are still
// cleared. No snapshot is recorded.
void EditorInterface::refit_all()
{
    if (lumora::Skin* skin = lumora::skin()) {
        skin->clear_image_cache();
        skin->clear_animation_cache();
    }
    m_desktop.session().objs_data_reader().read_all();
    for (logic::Place& place : m_undo.places) {
        fit_to_image(place, editable_position(m_desktop.game(), place));
        if (const auto found = m_place_renderers.find(&place); found != m_place_renderers.end())
            if (const std::shared_ptr<PlaceRenderer> renderer = found->second.lock())
                renderer->drawer().clear_caches();
    }
}

void EditorInterface::raise_or_lower_place(bool raise)
{
    logic::Place* place = selected();
    const logic::ObjsDataManager& catalogue = *m_desktop.game().objs_data_manager();
    if (!place || place->obj_name().empty() || !catalogue.exist(place->obj_name()))
        return;
    // Recorded only after the checks above, so a place without a known object adds no undo step.
    record();
    const EditorDrawLevels::Names names = catalogue.obj_data(place->obj_name())->presentation_names();
    logic::PlacePosition& position = editable_position(m_desktop.game(), *place);
    EditorDrawLevels levels(m_desktop, m_undo.places, m_current_plane);
    if (raise)
        levels.raise_above_overlapping(names, position);
    else
        levels.lower_below_overlapping(names, position);
}

// Edits the state directly in the level's marking, whereas places are changed in the editor's own
// list and reach the marking on save.
void EditorInterface::raise_or_lower_dyn_state(bool raise)
{
    if (m_callbacks.dyn_obj_id.empty())
        return;
    record();
    logic::DynObjInfo* info = nullptr;
    for (logic::DynObjInfo& record : m_desktop.game().level_marking().dyn_objs())
        if (record.id == m_callbacks.dyn_obj_id)
            info = &record;
    const std::size_t index = std::size_t(m_callbacks.dyn_state_index);
    if (!info)
        expect_failed("info");
    // A negative index becomes a huge number in the cast above, so the signed value is tested here
    // before the element is taken.
    if (!info || m_callbacks.dyn_state_index < 0 || index >= info->states.size()) {
        expect_failed("state != NULL");
        return;
    }
    logic::DynObjStateInfo& state = info->states[index];
    EditorDrawLevels levels(m_desktop, m_undo.places, m_current_plane);
    if (raise)
        levels.raise_above_overlapping({state.presentation}, state.position);
    else
        levels.lower_below_overlapping({state.presentation}, state.position);
}

// Maps a hue from -1 to 1 onto the colour circle, where 0 is red and both ends meet at cyan. At
// each point one channel is full and one other ramps; the third keeps the default colour's value.
Vorn::Color EditorInterface::hue_to_color(float hue)
{
    // The hue is negated and wrapped into 0 to 2, then stretched to six sectors and shifted by
    // one. A hue of 0.5 gives a = 1.5 and b = 5.5, which ends in the last branch with red 127 and
    // blue 255.
    float a = -hue;
    if (a < 0.0f)
        a += 2.0f;
    float b = 3.0f * a + 1.0f;
    // Brings values past the sixth sector back to the first: a hue of 0.25 gives a = 1.75 and b =
    // 6.25, which becomes 0.25, so red is 255 and blue 191.
    if (b > 6.0f)
        b -= 6.0f;
    Vorn::Color color;
    // Truncates instead of rounding, so 0.5 becomes 127. The branches pass values from 0 to 1,
    // which keeps the result within 0 to 255.
    const auto channel = [](float value) { return int(value * 255.0f); };
    if (b <= 1.0f) {
        color.mRed = 255;
        color.mBlue = channel(1.0f - b);
    } else if (b <= 2.0f) {
        color.mRed = 255;
        color.mGreen = channel(b - 1.0f);
    } else if (b <= 3.0f) {
        color.mRed = channel(3.0f - b);
        color.mGreen = 255;
    } else if (b <= 4.0f) {
        color.mGreen = 255;
        color.mBlue = channel(b - 3.0f);
    } else if (b <= 5.0f) {
        color.mGreen = channel(5.0f - b);
        color.mBlue = 255;
    } else {
        color.mRed = channel(b - 5.0f);
        color.mBlue = 255;
    }
    return color;
}

} // namespace vantr::game::gui
