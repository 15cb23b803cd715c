/*
 * Sorts incoming events by their dynamic type and forwards five kinds of them to optional
 * callbacks kept in a private struct. activate() names the wider set of types the control takes
 * part in; handle() then picks the one callback that fits. The setters may be called at any time
 * and replace the earlier callback.
 */
#include "gui/menus/InputControl.h"

#include "lumora/gui/CharEvent.h"
#include "lumora/gui/ContextPressEvent.h"
#include "lumora/gui/ContextReleaseEvent.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/KeyReleaseEvent.h"
#include "lumora/gui/MiddlePressEvent.h"
#include "lumora/gui/MiddleReleaseEvent.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"
#include "lumora/gui/WheelEvent.h"

namespace vantr::game::gui {

using namespace vantr::lumora;

struct InputControl::Callbacks
{
    std::function<void(int)> on_key;
    std::function<void()> on_select_press;
    std::function<void()> on_select_release;
    std::function<void()> on_context_press;
    std::function<void()> on_context_release;
};

namespace {

// The pointer form of dynamic_cast gives null for another type instead of throwing. An event of a
// class derived from T matches as well.
template <class T>
bool is(const events::Event& event)
{
    return dynamic_cast<const T*>(&event) != nullptr;
}

// A callback that was not set is an empty std::function, and calling one throws
// std::bad_function_call.
void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

// The struct exists from here until the destructor, so the setters and handle() use it without a
// null check.
InputControl::InputControl() : m_callbacks(std::make_unique<Callbacks>()) {}

// Defaulted here because Callbacks is complete only in this source file; the unique_ptr could not
// delete the type the header merely declares.
InputControl::~InputControl() = default;

void InputControl::attach(Control& parent)
{
    parent.add_control(*this);
}

void InputControl::set_on_key(std::function<void(int)> callback)
{
    m_callbacks->on_key = std::move(callback);
}

void InputControl::set_on_select_press(std::function<void()> callback)
{
    m_callbacks->on_select_press = std::move(callback);
}

void InputControl::set_on_select_release(std::function<void()> callback)
{
    m_callbacks->on_select_release = std::move(callback);
}

void InputControl::set_on_context_press(std::function<void()> callback)
{
    m_callbacks->on_context_press = std::move(callback);
}

void InputControl::set_on_context_release(std::function<void()> callback)
{
    m_callbacks->on_context_release = std::move(callback);
}

// The same events the level's desktop takes part in.
ActivationResult InputControl::activate(const events::Event& event)
{
    return ActivationResult(is<PositionEvent>(event) || is<SelectPressEvent>(event) ||
                            is<SelectReleaseEvent>(event) || is<ContextPressEvent>(event) ||
                            is<ContextReleaseEvent>(event) || is<WheelEvent>(event) ||
                            is<MiddlePressEvent>(event) || is<MiddleReleaseEvent>(event) ||
                            is<CharEvent>(event) || is<KeyPressEvent>(event) || is<KeyReleaseEvent>(event));
}

HandlingResult InputControl::handle(const events::Event& event)
{
    if (event.handled_by())
        return HandlingResult();
    // Position, wheel, middle button, character and key release events pass activate() but match
    // no branch, so they run no callback.
    if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (m_callbacks->on_key)
            m_callbacks->on_key(key->key());
    } else if (is<SelectPressEvent>(event)) {
        call(m_callbacks->on_select_press);
    } else if (is<SelectReleaseEvent>(event)) {
        call(m_callbacks->on_select_release);
    } else if (is<ContextPressEvent>(event)) {
        call(m_callbacks->on_context_press);
    } else if (is<ContextReleaseEvent>(event)) {
        call(m_callbacks->on_context_release);
    }
    return HandlingResult();
}

} // namespace vantr::game::gui
