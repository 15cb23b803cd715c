/*
 * Remembers the gap between an effect and its place's screen point, and on each step() asks for
 * that point anew to find where the effect belongs now.
 */
#include "gui/render/SceneFollow.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"

namespace vantr::game::gui {

SceneFollow::SceneFollow(GameDesktop& desktop, const logic::PlacePosition& place,
                         const math::Point2<float>& position)
    : m_desktop(desktop), m_place(place), m_position(position)
{
    m_offset = position - place_point();
}

math::Point2<float> SceneFollow::place_point() const
{
    return level_position(m_desktop.game(), m_place);
}

// Stores the new position, so a second call without scrolling in between returns zero.
math::Vector2<float> SceneFollow::step()
{
    const math::Point2<float> now = place_point() + m_offset;
    const math::Vector2<float> moved = now - m_position;
    m_position = now;
    return moved;
}

} // namespace vantr::game::gui
