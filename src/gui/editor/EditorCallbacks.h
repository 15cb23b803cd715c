#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantr::game::gui {

// The record the place editor shares with its optional dialog library: the
// operations the dialog calls on the editor, then the values it shows and
// edits. The dialog writes a value and calls the matching operation; the
// editor writes the values when the selection changes and calls
// `editor_apply_params` to have the dialog show them again.
struct EditorCallbacks
{
    using Slot = std::function<void()>;
    static constexpr int kSlotCount = 40;

    Slot open_level;
    Slot set_mode_0, set_mode_1, set_mode_2, set_mode_3, set_mode_4;
    Slot empty;
    Slot next_plane, previous_plane;
    Slot refit_all;
    Slot save;
    Slot set_object, set_parent, set_position, set_mask_name, set_cache_flag, set_creation_flag;
    Slot set_flag1, set_flag2, set_creation_number;
    Slot raise_place, lower_place, delete_place;
    Slot set_flip_x, set_flip_y;
    Slot set_colorize, set_brightness, set_contrast, set_saturation, set_hue, set_alpha;
    Slot set_angle, set_scale;
    Slot set_shadow_alpha, set_shadow_angle, set_shadow_scale;
    Slot set_shadow;
    Slot raise_dyn_state, lower_dyn_state;
    Slot editor_apply_params;

    // The operation of a slot number, in the order above.
    Slot& slot(int index);

    float pos_x = 0.0f, pos_y = 0.0f;
    std::string mask_name, parent_id;
    bool flag1 = false, flag2 = false, cache_flag = true, creation_flag = false;
    bool flip_x = false, flip_y = false, colorize = false;
    int creation_number = 0;
    float brightness = 0.0f, contrast = 0.0f, saturation = 0.0f, hue = 0.0f, alpha = 0.0f;
    float angle = 0.0f, scale = 1.0f;
    float shadow_alpha = 0.0f, shadow_angle = 0.0f, shadow_scale = 1.0f;
    float brush_size = 40.0f;
    std::vector<std::string> level_names;
    int level_index = -1;
    std::vector<std::string> shadows;
    int shadow_index = -1;
    std::vector<std::pair<std::string, std::string>> objects;  // group, name
    int object_index = -1;
    std::vector<std::pair<std::string, int>> dyn_objs;  // id, number of states
    std::string dyn_obj_id;
    int dyn_state_index = 0;
};

} // namespace vantr::game::gui
