/*
 * Reads a fade from a skin element, testing for both keys before writing either, so the record is
 * never half loaded.
 */
#include "gui/render/DisappearanceByAlphaParams.h"

#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

bool DisappearanceByAlphaParams::load(lumora::Skin& skin, const std::string& path)
{
    if (!skin.value_exist(path, "alpha_dst") || !skin.value_exist(path, "alpha_speed"))
        return false;
    alpha_dst = skin.float_value(path, "alpha_dst");
    alpha_speed = skin.float_value(path, "alpha_speed");
    return true;
}

} // namespace vantr::game::gui
