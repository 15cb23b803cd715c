#pragma once

#include "gui/app/BasicScreen.h"

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class Control;
}

namespace vantr::game::gui {

class Tutor;

// The tutor's lesson screen: no controls of its own, a half-dark veil over
// everything below with the regions its tooltips point at cut out, and the
// tooltips on top. Once the player has closed them all it closes itself
// and hands the host back to the tutor.
class EmptyScreen : public BasicScreen
{
public:
    EmptyScreen(ScreenSystem* system, Tutor* tutor);
    ~EmptyScreen() override;

    // The control joins the screen; a tutor tooltip's region is cut out of
    // the veil.
    void add_control(const std::shared_ptr<vantr::lumora::Control>& child);

    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* g) override;

    const Vorn::MemoryImage& veil() const;
    // The controls added, in order.
    const std::vector<std::shared_ptr<vantr::lumora::Control>>& controls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::game::gui
