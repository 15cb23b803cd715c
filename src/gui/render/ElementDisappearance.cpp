/*
 * Supplies the empty top pass for effects that draw none.
 */
#include "gui/render/ElementDisappearance.h"

namespace vantr::game::gui {

void ElementDisappearance::draw_top(Vorn::Graphics&, const math::Point2<float>&, bool)
{
}

} // namespace vantr::game::gui
