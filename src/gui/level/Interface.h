#pragma once

#include "logic/Parallelogram.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::gui {

class GameDesktop;
class GameTipButton;
class Ghost;

// The in-level panel: its background, the menu, campaign, restart and tip
// buttons (children of the desktop), the close button of a dynamic object's
// own window, the tip progress, score and clock, the task list, the bonus
// task and the fouls meter. It is no control itself: it draws straight into
// the desktop's context once per frame and answers where its parts are. All
// its skin keys live under "menu/game/interface".
class Interface
{
public:
    Interface(GameDesktop& desktop, core::SingleSession& session);
    virtual ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // `dt` is the step of the level's play time (0 while paused), `real_dt`
    // the real time since the last frame; both in seconds.
    virtual void draw(Vorn::Graphics& graphics, float dt, float real_dt);
    // The panel alone, for the closing transition of a completed level.
    virtual std::shared_ptr<Vorn::MemoryImage> render_to_image();
    // The menu, campaign, restart, tip and close buttons.
    virtual void hide_buttons();
    virtual void set_on_menu(std::function<void()> callback);
    virtual void set_on_campaign(std::function<void()> callback);

    // Where the parts are, screen pixels.
    // The panel's position and its background's size.
    virtual math::Box2<int> panel_rect() const;
    // The tip button's position and size: a caught fairy flies to its centre.
    virtual math::Box2<int> tip_button_rect() const;
    // The restart button's, which asks before the level starts again.
    virtual math::Box2<int> restart_button_rect() const;
    virtual math::Box2<int> time_rect() const;
    virtual math::Box2<int> score_rect() const;
    // The task list's current element box.
    virtual math::Box2<int> tasks_box_rect() const;
    // The bonus task panel: its position and its background's cel size.
    virtual math::Box2<int> bonus_task_rect() const;
    // The fouls meter's box; empty when the skin has no meter.
    virtual math::Box2<int> fouls_rect() const;
    // Null only for stand-ins.
    virtual GameTipButton* tip_button() const;
    // Where flying coins aim.
    virtual const logic::Parallelogram& coins_area() const;
    // Where a coin flies: a random point of the coins area, kept half of
    // `size` away from its edges (a size of 0: any point of it). A panel
    // without a coins area takes its whole box.
    virtual math::Point2<float> coin_target(const math::Point2<float>& size) const;
    virtual bool is_bonus_task_shown() const;
    virtual int task_elements_count() const;
    // The appearance alpha of the n-th element in list order, truncated.
    virtual int task_element_alpha(int n) const;
    // The element image the task list would show for an object presentation
    // turned (radians) and flipped as a place shows it.
    virtual std::shared_ptr<Vorn::MemoryImage> task_list_image(const std::string& presentation, float angle,
                                                               bool flip_x, bool flip_y);
    // Whether the point lies on a visible pixel of the panel's background.
    virtual bool is_opaque_at(const math::Point2<int>& point) const;
    // The clock and the score as last drawn.
    virtual std::wstring clock_text() const;
    virtual std::wstring score_text() const;

    // The fouls meter's last ghost; null when it has none.
    virtual std::shared_ptr<Ghost> take_ghost();
    // Drops the task list and empties the bonus task.
    virtual void clear_tasks();
    // The same, and the hint image starts afresh (a restarted level).
    virtual void reset();

protected:
    // For stand-ins that replace the whole panel: nothing is built, and
    // every query answers empty.
    Interface();

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace vantr::game::gui
