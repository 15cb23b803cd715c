/*
 * Places, moves and draws a run of elements off the board. Two unit vectors, one along the line
 * and one across it, let the same arithmetic serve rows and columns. The offset carries all
 * movement: start_move aims it at a target cell, update steps it there through the mover, and
 * element positions are derived from it whenever they are asked for.
 */
#include "minigames/froblin/FroblinLine.h"

#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinElement.h"
#include "minigames/froblin/FroblinSettings.h"

#include "vantr/MathHelpers.h"

namespace vantr::froblin {

namespace {

int dot(const math::Point2<int>& a, const math::Point2<int>& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

FroblinLine::FroblinLine(Froblin& owner, bool user) : m_owner(owner), m_user(user) {}

FroblinLine::~FroblinLine() = default;

math::Point2<int> FroblinLine::along() const
{
    return m_direction == kHorizontal ? math::Point2<int>{1, 0} : math::Point2<int>{0, 1};
}

math::Point2<int> FroblinLine::across() const
{
    return m_direction == kHorizontal ? math::Point2<int>{0, 1} : math::Point2<int>{1, 0};
}

math::Point2<float> FroblinLine::element_position(int i) const
{
    const math::Point2<int> v = along();
    const math::Point2<int> w = across();
    // Elements follow one another at whole cell steps from the offset: in a horizontal line with
    // cells 50 wide and an offset of 120, element 2 stands at x = 220.
    const float a = m_offset + static_cast<float>(i * dot(m_owner.cell_size(), v));
    const float b = static_cast<float>(dot(m_owner.cell_to_pixel({m_index, m_index}), w));
    return {static_cast<float>(v.x) * a + static_cast<float>(w.x) * b,
            static_cast<float>(v.y) * a + static_cast<float>(w.y) * b};
}

float FroblinLine::target_offset() const
{
    return static_cast<float>(dot(m_owner.cell_to_pixel(along() * m_target + across() * m_index), along()));
}

void FroblinLine::start_move(int target)
{
    m_moving = true;
    m_target = target;
    // m_target must be set before this, as target_offset reads it. The sign gives speed and
    // acceleration their direction; the speed limit is passed without one.
    const float d = static_cast<float>(math::sign(target_offset() - m_offset));
    const FroblinSettings& s = m_owner.settings();
    m_mover.start(s.line_initial_speed * d, s.line_speed_max, s.line_acceleration * d, s.line_back_accel_path);
}

bool FroblinLine::update(float dt)
{
    if (!m_moving)
        return false;
    const float target = target_offset();
    m_offset = m_mover.step(dt, m_offset, target);
    // An exact comparison, so the line counts as arrived only when the mover returns the target
    // value itself.
    return m_offset == target;
}

void FroblinLine::draw(Vorn::Graphics& g)
{
    for (const auto& element : m_elements)
        element->draw(g);
}

} // namespace vantr::froblin
