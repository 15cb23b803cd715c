#pragma once

#include "lumora/gui/Control.h"

#include <functional>

namespace vantr::game::gui {

// An invisible control over a whole screen that ends it on a left press or
// the space bar (the pause screen). Other keys and buttons pass through
// unhandled. Its owner gives it its position and size.
class DummyAnyKeyScreenControl : public vantr::lumora::Control
{
public:
    explicit DummyAnyKeyScreenControl(vantr::lumora::Control& parent);

    void set_callback(std::function<void()> callback);

    vantr::lumora::ActivationResult activate(const vantr::lumora::events::Event& event) override;
    vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override;

private:
    std::function<void()> m_callback;
};

} // namespace vantr::game::gui
