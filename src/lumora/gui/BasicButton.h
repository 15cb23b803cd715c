#pragma once

#include "lumora/gui/Control.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {

// The push-button base. It follows the pointer through the screens' events:
// "active" while the pointer is over an accepting pixel, "selected" from a
// left press on it until the release. A press and a release both on the
// button make a click. Each state change plays the skin's state sound, and
// an input mask from the skin restricts the accepting pixels to its opaque
// ones.
class BasicButton : public Control
{
public:
    // Looks indexed by `image_state`.
    static constexpr int kNormal = 0;
    static constexpr int kActive = 1;
    static constexpr int kSelected = 2;
    static constexpr int kDisabled = 3;

    BasicButton(Control& parent, const std::string& name);
    ~BasicButton() override;

    // Shown only while the pointer is over the button.
    std::shared_ptr<Control> tooltip() override;
    // Every mouse event.
    ActivationResult activate(const events::Event& event) override;
    HandlingResult handle(const events::Event& event) override;

    // Each plays its state's sound; the looks follow in derived classes.
    virtual void on_selected();
    virtual void on_deselected();
    virtual void on_activated();
    virtual void on_deactivated();
    // A release on the button after a press on it, before the callback.
    virtual void on_clicked();

    // An empty function clears it.
    void set_callback(std::function<void()> callback);
    // "%state%" in it becomes the state's word.
    void set_sound_path(const std::string& path);
    int image_state() const;
    bool is_selected() const;
    bool is_active() const;
    // Empty without one.
    std::shared_ptr<Vorn::MemoryImage> input_mask() const;
    // Its opaque pixels become the hit area; empty: the whole button.
    void set_input_mask(std::shared_ptr<Vorn::MemoryImage> mask);

private:
    struct State;
    std::unique_ptr<State> m_state;

    // Whether the point (screen coordinates) lies on an accepting pixel.
    bool accepts(const math::Point2<int>& point) const;
    void play_state_sound(const char* state) const;
};

} // namespace vantr::lumora
