#pragma once

#include "gui/render/ContourParams.h"
#include "gui/render/DisappearanceByAlphaParams.h"
#include "logic/GamePacketClient.h"
#include "vantr/Box2.h"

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

class AppearanceByAlpha;
class DisappearanceByAlpha;
class GameDesktop;
class TaskListInterface;

// The large outline of the object whose task element the pointer rests on,
// in a fixed box of the panel. It fades in when the pointer comes onto an
// element and out when it leaves, when the task is done or when the element
// starts to vanish; a new picture fades in only once the old one is gone.
// Without a "position" in the common skin it does nothing.
class TaskElementHintImage
{
public:
    TaskElementHintImage(GameDesktop& desktop, core::SingleSession& session, TaskListInterface& owner,
                         const std::string& path);
    ~TaskElementHintImage();

    void update(float dt);
    void draw(Vorn::Graphics& graphics);
    void reset();

    int shown_index() const { return m_shown_index; }
    const math::Box2<int>& box() const { return m_box; }
    // The fades running; null when none.
    AppearanceByAlpha* appearance() const { return m_appearance.get(); }
    DisappearanceByAlpha* disappearance() const { return m_disappearance.get(); }

private:
    void show(int index);
    std::shared_ptr<Vorn::MemoryImage> image_for_task(int index) const;
    math::Point2<int> place_of(const Vorn::MemoryImage& image) const;

    GameDesktop& m_desktop;
    core::SingleSession& m_session;
    TaskListInterface& m_owner;
    logic::GamePacketClient m_packet_client;
    math::Box2<int> m_box;
    ContourParams m_contour;
    DisappearanceByAlphaParams m_appearance_params;
    DisappearanceByAlphaParams m_disappearance_params;
    std::shared_ptr<Vorn::MemoryImage> m_old_image;
    std::shared_ptr<DisappearanceByAlpha> m_disappearance;
    int m_shown_index = -1;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<AppearanceByAlpha> m_appearance;
};

} // namespace vantr::game::gui
