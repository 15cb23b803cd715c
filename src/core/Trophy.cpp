/*
 * Fills a trophy from the common skin, checking the required values first so that a refused load
 * leaves the fields as they were.
 */
#include "core/Trophy.h"

#include "vantr/MathHelpers.h"
#include "lumora/gui/Skin.h"

namespace vantr::game::core {

bool Trophy::load(const std::string& path)
{
    lumora::Skin& skin = *lumora::common_skin();
    if (!skin.value_exist(path, "fname") || !skin.value_exist(path, "price") || !skin.value_exist(path, "pos"))
        return false;
    fname = skin.string(path, "fname");
    price = skin.int_value(path, "price");
    pos = math::point2i_from_str(skin.string(path, "pos"));
    depth = skin.int_value(path, "depth");
    // The group is optional; clearing it keeps a reload from inheriting the old one.
    group.clear();
    skin.string_if_exists(path, "group", group);
    return true;
}

} // namespace vantr::game::core
