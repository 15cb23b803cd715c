#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <functional>
#include <optional>
#include <vector>

namespace vantr::game::gui {

// The level's camera: the scene scrolls while the pointer rests in a zone
// at the left or right edge of the scene box or an arrow key is held, and
// runs on its own towards the objects a used tip points at.
class SceneScroll
{
public:
    // Negative distances show more of the scene's left part.
    using Scroll = std::function<void(float distance)>;

    struct Settings
    {
        float speed = 100.0f;     // pixels per second
        unsigned zone_width = 200;
    };

    // One tick of `dt` seconds. While an automatic scroll runs, the zones
    // and keys wait; with both keys held the scene goes left, then right.
    void step(const math::Box2<int>& scene_box, const math::Point2<int>& pointer, float dt,
              const Settings& settings, const Scroll& scroll);

    void set_left_key(bool held) { m_left_key = held; }
    void set_right_key(bool held) { m_right_key = held; }
    void clear_keys() { m_left_key = m_right_key = false; }
    bool left_key() const { return m_left_key; }
    bool right_key() const { return m_right_key; }

    // Scrolls `rest` pixels on its own (signed).
    void start_auto(float rest);
    bool auto_running() const { return m_auto; }

    // The automatic scroll towards boxes (screen pixels) off a screen
    // `width` wide: towards the side with the wider gap, none on a tie.
    static std::optional<float> towards(const std::vector<math::Box2<float>>& boxes, float width);

private:
    bool m_left_key = false;
    bool m_right_key = false;
    bool m_auto = false;
    float m_auto_rest = 0.0f;
};

} // namespace vantr::game::gui
