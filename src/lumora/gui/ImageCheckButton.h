#pragma once

#include "lumora/gui/BasicButton.h"

#include <array>
#include <functional>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// A button with a checked state that flips whenever a press of it ends (a
// release, wherever it lands, or a second press), and four images
// for each state (the resources under its path + "/normal" ... "/disabled"
// and "/checked-normal" ... "/checked-disabled"), drawn at their own size.
class ImageCheckButton : public BasicButton
{
public:
    ImageCheckButton(Control& parent, const std::string& name);
    ~ImageCheckButton() override;

    void draw(Vorn::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // A change is told to the check callback; the same value does nothing.
    void set_checked(bool checked);
    bool is_checked() const;
    void set_check_callback(std::function<void(bool)> callback);

private:
    // Unchecked looks first, then the checked ones, each by look index.
    std::array<Vorn::Image*, 8> m_images{}; // resources, never owned
    Vorn::Image* m_current = nullptr;
    bool m_checked = false;
    std::function<void(bool)> m_on_check_changed;

    void refresh_image();
};

} // namespace vantr::lumora
