#pragma once

#include "lumora/gui/BasicButton.h"

#include <array>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// A push button with four images from the skin (the resources under its
// path + "/normal", "/active", "/selected", "/disabled"), stretched to its
// size.
class ImagePushButton : public BasicButton
{
public:
    ImagePushButton(Control& parent, const std::string& name);
    ~ImagePushButton() override;

    bool is_visually_editable() override { return true; }
    void draw(Vorn::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    std::array<Vorn::Image*, 4> m_images{}; // resources, never owned
    Vorn::Image* m_current = nullptr;

    void use_image(int look);
};

} // namespace vantr::lumora
