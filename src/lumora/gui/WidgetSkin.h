#pragma once

#include <string>

namespace Vorn {
class Widget;
}

namespace vantr::lumora {

// The skin reads shared by the framework widgets the adapter dresses.

// The widget's rectangle from "position" and "dimensions" at the path.
void place_from_skin(Vorn::Widget& widget, const std::string& path);
// Colour `index` from the attribute "color" at the path, when it is there.
void color_from_skin(Vorn::Widget& widget, int index, const std::string& path);
// Colours 0 (fill) and 1 (border) transparent; without a background image
// they come from path + "/background" and path + "/border" when given.
void backdrop_from_skin(Vorn::Widget& widget, const std::string& path, bool has_background_image);

} // namespace vantr::lumora
