/*
 * Copies rectangles and colours from the common skin into framework widgets, looking them up by
 * path at each call and keeping nothing.
 */
#include "lumora/gui/WidgetSkin.h"

#include "framework/app/widgets/Widget.h"
#include "lumora/gui/Skin.h"

namespace vantr::lumora {

void place_from_skin(Vorn::Widget& widget, const std::string& path)
{
    const math::Point2<int> position = skin()->position(path);
    const math::Dimensions2<int> size = skin()->dimensions(path);
    widget.Resize(position.x, position.y, size.width, size.height);
}

void color_from_skin(Vorn::Widget& widget, int index, const std::string& path)
{
    // Without the attribute the widget keeps the colour it had, so a caller can set a default
    // first.
    if (skin()->value_exist(path, "color"))
        widget.SetColor(index, skin()->color(path));
}

void backdrop_from_skin(Vorn::Widget& widget, const std::string& path, bool has_background_image)
{
    const Vorn::Color transparent(0, 0, 0, 0);
    // Transparent goes in first because color_from_skin leaves a colour alone when the skin gives
    // none.
    widget.SetColor(0, transparent);
    widget.SetColor(1, transparent);
    // A skinned background image replaces the framework's fill and border.
    if (has_background_image)
        return;
    color_from_skin(widget, 0, path + "/background");
    color_from_skin(widget, 1, path + "/border");
}

} // namespace vantr::lumora
