#pragma once

#include "lumora/gui/BasicButton.h"

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// A push button with four looks (normal, active, selected, disabled), each
// an image, a font and a text colour, and a text centred over the image.
// The looks and the size may come from a button kind shared by many buttons
// ("menu/buttons/" + the attribute "type"); without a size the button takes
// the size of its current look and keeps its centre.
class ImageTextPushButton : public BasicButton
{
public:
    ImageTextPushButton(Control& parent, const std::string& name);
    ~ImageTextPushButton() override;

    bool is_visually_editable() override;
    void draw(Vorn::Graphics* g) override;
    void on_position_changing(math::Point2<int>& position) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Neither resizes nor redraws; an auto-sized button fits it when drawn.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // Looks kNormal..kDisabled; any other index gives null or does nothing.
    Vorn::Image* image(int look) const;
    void set_image(Vorn::Image* image, int look);

private:
    struct State;
    std::unique_ptr<State> m_state;

    void use_look(int look);
    math::Dimensions2<int> natural_size() const;
};

} // namespace vantr::lumora
