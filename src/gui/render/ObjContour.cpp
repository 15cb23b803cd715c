/*
 * Turns four entries of one skin node into a ContourParams, taking the colour from text through an
 * RGB value.
 */
#include "gui/render/ObjContour.h"

#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

namespace {

const char* const kPath = "menu/game/ObjDrawer/contour_params";

} // namespace

ContourParams drawer_contour_params()
{
    ContourParams params;
    lumora::Skin* skin = lumora::common_skin();
    // The caller gets the default-constructed values here and no error is raised.
    if (!skin)
        return params;
    params.color = color_from_rgb(rgb_from_str(skin->string(kPath, "color")));
    params.width = skin->int_value(kPath, "width");
    params.alpha_0 = skin->int_value(kPath, "alpha0");
    params.alpha_1 = skin->int_value(kPath, "alpha1");
    return params;
}

} // namespace vantr::game::gui
