/*
 * Loads one game's board, consume, line and element settings from attributes under its id, then
 * checks that the board can be played. The checks come after all the reading, and a failed one
 * throws out of the constructor, so a caller never receives a settings object that did not pass
 * them.
 */
#include "minigames/froblin/FroblinSettings.h"

#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/SettingValues.h"

namespace vantr::froblin {

namespace {

// Each side of the board at most; a mistyped size must not ask for the
// whole memory.
constexpr int kMaxSide = 256;

} // namespace

FroblinSettings::FroblinSettings(const lumora::XmlAttributesReader& document, const std::string& id,
                                 std::function<math::Point2<int>()> cursor_source,
                                 std::function<void()> consumed_notification)
    : cursor(std::move(cursor_source)), consumed(std::move(consumed_notification))
{
    cells_images_dir = lumora::setting_str(document, id + "/@cells_images_dir");
    num_consume_for_complete = lumora::setting_uint(document, id + "/@num_consume_for_complete");
    board_pos = lumora::setting_point_truncated(document, id + "/board/@pos");
    rows_cols = lumora::setting_point_truncated(document, id + "/board/@rows_cols");
    consume_num = lumora::setting_uint(document, id + "/consume/@num");
    dist_start = lumora::setting_uint(document, id + "/consume/@dist_start");
    dist_finish = lumora::setting_uint(document, id + "/consume/@dist_finish");
    line_initial_speed = lumora::setting_float(document, id + "/line/@initial_speed");
    line_acceleration = lumora::setting_float(document, id + "/line/@acceleration");
    line_speed_max = lumora::setting_float(document, id + "/line/@speed_max");
    line_back_accel_path = lumora::setting_float(document, id + "/line/@back_accel_path");
    normal1_interval =
        math::point2f_from_str(lumora::setting_str(document, id + "/elements/states/normal1/@time_interval"));

    element_types.reserve(8);
    // The element count is not stored anywhere; an id that reads as empty ends the list. Numbering
    // must therefore run from 0 without gaps: given element0, element1 and element3, reading stops
    // at 2, the third type is never seen and the count check below throws.
    for (int n = 0;; ++n)
    {
        const std::string prefix = id + "/element" + int_to_str(n);
        FroblinElementType type;
        type.id = lumora::setting_str(document, prefix + "/@id");
        if (type.id.empty())
            break;
        for (int s = 0; s < FroblinElementType::kStates; ++s)
        {
            // The position in kStateNames is also the index into both arrays, so reordering the
            // names would hand one look the frames and timing of another.
            const std::string state = prefix + "/states/" + FroblinElementType::kStateNames[s];
            type.rows_in_animation[s] = static_cast<int>(lumora::setting_uint(document, state + "/@rows_in_animation"));
            type.animation_time[s] = lumora::setting_float(document, state + "/@animation_time");
        }
        element_types.push_back(std::move(type));
    }

    // Filling the board excludes up to two types per cell, so a third must
    // remain; a run of one would empty the board at once.
    if (element_types.size() < 3)
        VANTR_THROW_RUNTIME_ERROR("Falling-lines game \"" + id + "\": fewer than three element types");
    if (consume_num < 2)
        VANTR_THROW_RUNTIME_ERROR("Falling-lines game \"" + id + "\": consume/@num must be at least 2");
    if (rows() < 1 || columns() < 1)
        VANTR_THROW_RUNTIME_ERROR("Falling-lines game \"" + id + "\": the board has no cells");
    // Tested per side, so 256 by 256 still passes and 257 by 1 does not. Both sides are already
    // known to be at least 1 here.
    if (rows() > kMaxSide || columns() > kMaxSide)
        VANTR_THROW_RUNTIME_ERROR("Falling-lines game \"" + id + "\": the board is larger than " +
                                  int_to_str(kMaxSide) + " cells a side");
}

} // namespace vantr::froblin
