/*
 * Turns the pointer, the keys and a pending automatic distance into scroll calls; towards()
 * computes a distance that start_auto() can take.
 */
#include "gui/level/SceneScroll.h"

#include <cmath>

namespace vantr::game::gui {

void SceneScroll::step(const math::Box2<int>& box, const math::Point2<int>& pointer, float dt,
                       const Settings& settings, const Scroll& scroll)
{
    const float step = settings.speed * dt;
    if (m_auto) {
        // The last step is cut to what remains: at 10 pixels a tick, a rest of -25 goes as -10,
        // -10 and -5, and the keys and zones work again from the next tick.
        if (step > std::fabs(m_auto_rest)) {
            scroll(m_auto_rest);
            m_auto_rest = 0.0f;
            m_auto = false;
        } else {
            const float move = std::copysign(step, m_auto_rest);
            scroll(move);
            m_auto_rest -= move;
        }
        return;
    }
    bool left_zone = false;
    bool right_zone = false;
    // A pointer over the panel or off the scene never scrolls.
    if (box.contains(pointer)) {
        // The cast keeps the sums signed; unsigned ones would make a negative coordinate compare
        // as a huge number.
        const int zone = int(settings.zone_width);
        left_zone = pointer.x < box.left + zone;
        right_zone = box.right - zone <= pointer.x;
    }
    if (m_left_key || left_zone)
        scroll(-step);
    if (m_right_key || right_zone)
        scroll(step);
}

void SceneScroll::start_auto(float rest)
{
    m_auto = true;
    m_auto_rest = rest;
}

std::optional<float> SceneScroll::towards(const std::vector<math::Box2<float>>& boxes, float width)
{
    const math::Box2<float>* left = nullptr;
    const math::Box2<float>* right = nullptr;
    // Keeps the farthest box wholly off each side; a partly visible one is ignored.
    for (const math::Box2<float>& box : boxes) {
        if (box.right < 0.0f) {
            if (!left || box.right < left->right)
                left = &box;
        } else if (box.left > width && (!right || box.left > right->left)) {
            right = &box;
        }
    }
    const float left_gap = left ? -left->right : 0.0f;
    const float right_gap = right ? right->left - width : 0.0f;
    // The larger gap is above zero, so its pointer is set. With a width of 1000, a box from 1100
    // to 1200 has a gap of 100 and yields 200, which brings its far edge to the screen's edge.
    if (left_gap > right_gap)
        return left->left;
    if (right_gap > left_gap)
        return right->right - width;
    return std::nullopt;
}

} // namespace vantr::game::gui
