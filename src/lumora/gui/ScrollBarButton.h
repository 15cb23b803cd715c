#pragma once

#include "framework/app/widgets/ButtonListener.h"
#include "framework/app/widgets/ScrollbuttonWidget.h"

#include <string>

namespace vantr::lumora {

class ScrollBar;

// An arrow button of the skinned scroll bar: three skin images (normal,
// active under the mouse, selected while pressed) over the framework's
// arrow button. Each press scrolls one line; holding it does not repeat.
class ScrollBarButton : public Vorn::ScrollbuttonWidget
{
public:
    static constexpr int kUp = 1;
    static constexpr int kDown = 2;

    // Joins the bar's children. Missing images leave the framework's look.
    ScrollBarButton(ScrollBar& scroll_bar, int kind, const std::string& skin_path);
    ~ScrollBarButton() override;

    using Vorn::ScrollbuttonWidget::MouseDown;
    using Vorn::ScrollbuttonWidget::MouseUp;

    void Draw(Vorn::Graphics& g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseUp(int x, int y) override;

    Vorn::Image* current_image() const noexcept { return m_image_current; }

private:
    // Scrolls the bar on a press of its button.
    class BL : public Vorn::ButtonListener
    {
    public:
        explicit BL(ScrollBarButton& button) : m_button(button) {}
        using Vorn::ButtonListener::ButtonPressed;
        void ButtonPressed(int id) override;

    private:
        ScrollBarButton& m_button;
    };

    void show(Vorn::Image* image);

    ScrollBar& m_scroll_bar;
    Vorn::Image* m_image_normal = nullptr;
    Vorn::Image* m_image_active = nullptr;
    Vorn::Image* m_image_selected = nullptr;
    Vorn::Image* m_image_current = nullptr;
    int m_kind;
    BL m_listener{*this};
};

} // namespace vantr::lumora
