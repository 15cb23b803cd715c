/*
 * Reshapes a place's image quad from mouse movements, using just the part of a movement that runs
 * along an edge. Midpoint handles shift their edge at once. A corner handle spends its first
 * movements choosing an edge, and the choice holds for the life of the object.
 */
#include "gui/editor/MoveablePoint_TextureCorner.h"

#include "gui/level/LevelPosition.h"
#include "logic/PlacePosition.h"
#include "logic/TextureQuad.h"
#include "vantr/MathHelpers.h"

#include <cmath>

namespace vantr::game::gui {

namespace {

math::Vector2<float> unit(const math::Vector2<float>& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction; returning zero makes its projections 0 and avoids dividing
    // by zero.
    return length > 0.0f ? v / length : math::Vector2<float>{};
}

float dot(const math::Vector2<float>& a, const math::Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

MoveablePoint_TextureCorner::MoveablePoint_TextureCorner(const logic::Game& game, logic::Place& place,
                                                         unsigned index, const math::Point2<float>& handle,
                                                         const math::Point2<float>& cursor)
    : MoveablePoint(handle, cursor), m_game(game), m_place(place), m_index(index)
{
}

void MoveablePoint_TextureCorner::moved(const math::Point2<float>&, const math::Vector2<float>& d)
{
    logic::TextureQuad& quad = editable_position(m_game, m_place).image_quad();
    if (m_index >= 4) {
        const int edge = int(m_index - 4);
        quad.shift_edge(edge, dot(d, unit(quad.edge_line(edge).direction)));
        return;
    }
    const int i = int(m_index);
    if (m_locked < 0) {
        // Corners are numbered in a ring: corner 0 has 3 as previous and 1 as next.
        const int previous = (i + 3) % 4, next = (i + 1) % 4;
        const float a = std::fabs(dot(d, unit(quad.corner(i) - quad.corner(previous))));
        const float b = std::fabs(dot(d, unit(quad.corner(i) - quad.corner(next))));
        // Each movement is tested by itself, without adding up earlier ones, and the one that
        // locks does not stretch yet. A tie goes to the next corner.
        if (a * a >= kLockSquare || b * b >= kLockSquare)
            m_locked = b >= a ? next : previous;
        return;
    }
    // The direction runs from the locked neighbour to the dragged corner, so moving away from the
    // neighbour gives a positive amount.
    const math::Vector2<float> u = unit(quad.corner(i) - quad.corner(m_locked));
    quad.stretch_edge(logic::TextureQuad::edge_of_corners(i, m_locked), dot(d, u));
}

} // namespace vantr::game::gui
