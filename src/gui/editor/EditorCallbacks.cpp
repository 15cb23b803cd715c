/*
 * Turns a slot number into a reference to one of the record's std::function members, so that code
 * holding only an index can install or call an operation. The table holds member pointers, so all
 * records share it while each keeps its own operations.
 */
#include "gui/editor/EditorCallbacks.h"

#include <stdexcept>

namespace vantr::game::gui {

EditorCallbacks::Slot& EditorCallbacks::slot(int index)
{
    // The place in this table is the slot number, so the order must stay that of the header: 0 is
    // open_level, 6 is empty, 39 is editor_apply_params. A surplus entry fails to compile, but a
    // dropped one leaves a null member pointer at the end.
    static constexpr std::array<Slot EditorCallbacks::*, kSlotCount> slots{
        &EditorCallbacks::open_level,       &EditorCallbacks::set_mode_0,
        &EditorCallbacks::set_mode_1,       &EditorCallbacks::set_mode_2,
        &EditorCallbacks::set_mode_3,       &EditorCallbacks::set_mode_4,
        &EditorCallbacks::empty,            &EditorCallbacks::next_plane,
        &EditorCallbacks::previous_plane,   &EditorCallbacks::refit_all,
        &EditorCallbacks::save,             &EditorCallbacks::set_object,
        &EditorCallbacks::set_parent,       &EditorCallbacks::set_position,
        &EditorCallbacks::set_mask_name,    &EditorCallbacks::set_cache_flag,
        &EditorCallbacks::set_creation_flag, &EditorCallbacks::set_flag1,
        &EditorCallbacks::set_flag2,        &EditorCallbacks::set_creation_number,
        &EditorCallbacks::raise_place,      &EditorCallbacks::lower_place,
        &EditorCallbacks::delete_place,     &EditorCallbacks::set_flip_x,
        &EditorCallbacks::set_flip_y,       &EditorCallbacks::set_colorize,
        &EditorCallbacks::set_brightness,   &EditorCallbacks::set_contrast,
        &EditorCallbacks::set_saturation,   &EditorCallbacks::set_hue,
        &EditorCallbacks::set_alpha,        &EditorCallbacks::set_angle,
        &EditorCallbacks::set_scale,        &EditorCallbacks::set_shadow_alpha,
        &EditorCallbacks::set_shadow_angle, &EditorCallbacks::set_shadow_scale,
        &EditorCallbacks::set_shadow,       &EditorCallbacks::raise_dyn_state,
        &EditorCallbacks::lower_dyn_state,  &EditorCallbacks::editor_apply_params,
    };
    // Tested before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= kSlotCount)
        throw std::out_of_range("editor slot " + std::to_string(index));
    return this->*slots[std::size_t(index)];
}

} // namespace vantr::game::gui
