#pragma once

#include "gui/app/ImageCache.h"
#include "gui/level/BonusTaskElement.h"
#include "logic/BrakingMotion.h"
#include "logic/GamePacketClient.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::game::core {
class SingleSession;
}

namespace vantr::game::gui {

class GameDesktop;

// The bonus task sheet of the panel: it slides in from the left while the
// task list runs a bonus group, lists its entries as numbered lines under
// a title, strikes each line through when its object is found and slides
// away once the group is empty. Its layout is the common skin's
// "menu/game/interface/BonusTask".
class BonusTask
{
public:
    enum State
    {
        sliding_in = 0,
        shown = 1,
        sliding_out = 2,
        hidden = 3,
    };

    BonusTask(GameDesktop& desktop, core::SingleSession& session);
    ~BonusTask();

    void update(float dt);
    void draw(Vorn::Graphics& graphics);
    // Hidden at once, without entries.
    void clear();
    // The developer's take of a clicked entry's object.
    void on_developer_click(const math::Point2<int>& point);

    int state() const { return m_state; }
    bool is_shown() const { return m_state == shown; }
    // The sheet's place and its background's cel size.
    math::Box2<int> rect() const;
    const std::vector<BonusTaskElement>& elements() const { return m_elements; }
    float x() const { return m_x; }

private:
    void show();
    void hide();
    void fill();
    std::wstring entry_text(int number, int task_index) const;
    void draw_entries(Vorn::Graphics& graphics, float ox, float oy, bool integer);
    int background_width() const;

    GameDesktop& m_desktop;
    ImageCache m_images;
    logic::GamePacketClient m_packet_client;
    std::vector<BonusTaskElement> m_elements;
    int m_state = hidden;
    float m_x = 0.0f;
    float m_y = 0.0f;
    logic::BrakingMotion m_motion;
    ImageCache::Image m_image;
    math::Point2<int> m_position;
    math::Box2<int> m_box;
    float m_cross_time = 0.0f;
};

} // namespace vantr::game::gui
