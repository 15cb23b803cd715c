#pragma once

#include "gui/render/BasicGameRenderer.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class Control;
}

namespace vantr::game::logic {
class Person;
}

namespace vantr::game::gui {

// Draws a person of the level, darkens the scene behind one that is on
// stage and holds the level paused while its speech tooltip is open.
class PersonRenderer : public BasicGameRenderer
{
public:
    PersonRenderer(GameDesktop* desktop, std::weak_ptr<logic::Person> person);
    ~PersonRenderer() override;

    bool finished() const override { return m_person.expired(); }
    void draw(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // The person, or a harmless idle one once it is gone.
    logic::Person& person() const;
    // The tooltip's button.
    void on_tooltip_closed();

    const std::shared_ptr<lumora::Control>& tooltip() const { return m_tooltip; }

private:
    void open_tooltip();
    void drop_tooltip();

    std::weak_ptr<logic::Person> m_person;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<lumora::Control> m_tooltip;
};

} // namespace vantr::game::gui
