/*
 * Turns a select press or the space key into one callback. activate lets in select presses and all
 * key events, and handle then decides which of them end the screen.
 */
#include "gui/menus/DummyAnyKeyScreenControl.h"

#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/SelectPressEvent.h"

namespace vantr::game::gui {

using namespace vantr::lumora;

namespace {

constexpr int kSpaceKey = 32;

} // namespace

DummyAnyKeyScreenControl::DummyAnyKeyScreenControl(Control& parent)
{
    parent.add_control(*this);
}

void DummyAnyKeyScreenControl::set_callback(std::function<void()> callback)
{
    m_callback = std::move(callback);
}

ActivationResult DummyAnyKeyScreenControl::activate(const events::Event& event)
{
    return ActivationResult(dynamic_cast<const SelectPressEvent*>(&event) != nullptr ||
                            dynamic_cast<const KeyEvent*>(&event) != nullptr);
}

HandlingResult DummyAnyKeyScreenControl::handle(const events::Event& event)
{
    const auto* key = dynamic_cast<const KeyPressEvent*>(&event);
    const bool ends = dynamic_cast<const SelectPressEvent*>(&event) != nullptr || (key && key->key() == kSpaceKey);
    // An ending event is reported as handled even while no callback is set, so the result depends
    // on the event alone.
    if (ends && m_callback)
        m_callback();
    return HandlingResult(ends);
}

} // namespace vantr::game::gui
