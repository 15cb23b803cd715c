/*
 * Fills the brush-wipe settings from one element of the common skin. The three required attributes
 * are checked before any field is written, so a false return leaves the struct untouched.
 */
#include "gui/render/DisappearanceByBrushParams.h"

#include "vantr/Expect.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

bool DisappearanceByBrushParams::load(const std::string& path)
{
    lumora::Skin& common = *lumora::common_skin();
    if (!common.value_exist(path, "brush_path_fname") || !common.value_exist(path, "playing_time") ||
        !common.value_exist(path, "image1_appear_time"))
        return false;
    brush_path_fname = common.string(path, "brush_path_fname");
    playing_time = common.float_value(path, "playing_time");
    image1_appear_time = common.float_value(path, "image1_appear_time");
    // brush_shift lies outside the presence check: an empty value is reported with the skin path
    // instead of returning false.
    const std::string shift = common.string(path, "brush_shift");
    if (shift.empty())
        expect_failed(("Empty value for Vector2I in skin_common. skin_path = " + path + " attr_name = brush_shift").c_str());
    brush_shift = math::point2i_from_str(shift);
    return true;
}

} // namespace vantr::game::gui
