/*
 * Fills the whole record from one element of the common skin, turning the colour text into a
 * colour on the way.
 */
#include "gui/render/ContourParams.h"

#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

// The common skin must exist before this is called.
void ContourParams::load(const std::string& path)
{
    lumora::Skin& common = *lumora::common_skin();
    color = color_from_rgb(rgb_from_str(common.string(path, "color")));
    width = common.int_value(path, "width");
    alpha_0 = common.int_value(path, "alpha_0");
    alpha_1 = common.int_value(path, "alpha_1");
    smooth = common.bool_value(path, "smooth");
}

} // namespace vantr::game::gui
