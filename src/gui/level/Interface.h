#pragma once

#include "vantr/Box2.h"
#include "vantr/MathHelpers.h"
#include "vantr/Point2.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::gui {

class Ghost;

// The in-level panel as the level desktop sees it: drawn over the scene,
// its background cut from the scene's box and from the scene's clicks, its
// buttons hidden while a level is prepared, and the small ghosts of its
// fouls meter handed over when a ghost foul starts.
class Interface
{
public:
    virtual ~Interface() = default;

    // `dt` is the step of the level's play time (0 while paused), `real_dt`
    // the real time since the last frame; both in seconds.
    virtual void draw(Vorn::Graphics& graphics, float dt, float real_dt) = 0;
    // The panel alone, for the closing transition of a completed level.
    virtual std::shared_ptr<Vorn::MemoryImage> render_to_image() = 0;
    // The menu, campaign, restart, tip and close buttons.
    virtual void hide_buttons() = 0;
    virtual void set_on_menu(std::function<void()> callback) = 0;
    virtual void set_on_campaign(std::function<void()> callback) = 0;
    // The panel's position and its background's size, screen pixels.
    virtual math::Box2<int> panel_rect() const = 0;
    // The bonus task panel: its position and its background's cel size.
    virtual math::Box2<int> bonus_task_rect() const = 0;
    // The tip button's position and size: a caught fairy flies to its centre.
    virtual math::Box2<int> tip_button_rect() const = 0;
    // Where a coin flies: a random point of the panel's purse area, kept
    // half of `size` away from its edges (a size of 0: any point of it). A
    // panel without a purse area of its own takes its whole box.
    virtual math::Point2<float> coin_target(const math::Point2<float>& size) const
    {
        const math::Box2<int> box = panel_rect();
        const float left = float(box.left) + size.x / 2;
        const float top = float(box.top) + size.y / 2;
        const float width = float(box.right - box.left) - size.x;
        const float height = float(box.bottom - box.top) - size.y;
        const float x = left + width * math::random_unit();
        return {x, top + height * math::random_unit()};
    }
    // Whether the point lies on a visible pixel of the panel's background.
    virtual bool is_opaque_at(const math::Point2<int>& point) const = 0;
    // The fouls meter's last ghost; null when it has none.
    virtual std::shared_ptr<Ghost> take_ghost() = 0;
    // Drops the task list and empties the bonus task.
    virtual void clear_tasks() = 0;
    // The same, and the hint image starts afresh (a restarted level).
    virtual void reset() = 0;
    // The task list's picture of a presentation turned and flipped as a
    // place shows it; none from a panel without picture tasks.
    virtual std::shared_ptr<Vorn::MemoryImage> task_list_image(const std::string& /*presentation*/, float /*angle*/,
                                                               bool /*flip_x*/, bool /*flip_y*/)
    {
        return nullptr;
    }
};

} // namespace vantr::game::gui
