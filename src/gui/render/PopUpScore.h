#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace vantr::game::gui {

class GameDesktop;
class TextRenderer;

// The rising score text of a prize at `position`: the main skin's
// "menu/game/pop_up_score" with "%score%" replaced, else "+" score "!". The
// caller adds it to the desktop.
std::shared_ptr<TextRenderer> make_pop_up_score(GameDesktop& desktop, int score, const math::Point2<int>& position);
std::shared_ptr<TextRenderer> make_pop_up_score(GameDesktop& desktop, unsigned score,
                                                const math::Point2<int>& position);

} // namespace vantr::game::gui
