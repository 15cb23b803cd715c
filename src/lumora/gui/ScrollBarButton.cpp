/*
 * Shows an arrow button of the scroll bar with an image for each mouse state and turns presses
 * into one-line scrolls. Mouse handlers pick the current image and Draw paints it, or the
 * framework's arrow when there is none. The framework reports a press to the button's own
 * listener, which calls back into the bar.
 */
#include "lumora/gui/ScrollBarButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/ScrollBar.h"
#include "lumora/gui/Skin.h"

#include <stdexcept>

namespace vantr::lumora {

ScrollBarButton::ScrollBarButton(ScrollBar& scroll_bar, int kind, const std::string& skin_path)
    : Vorn::ScrollbuttonWidget(kind, nullptr, kind), m_scroll_bar(scroll_bar), m_kind(kind)
{
    mListener = &m_listener;
    // The images stand or fall together: a missing one keeps the arrow look.
    try
    {
        m_image_normal = skin()->image(skin_path + "/normal");
        m_image_active = skin()->image(skin_path + "/active");
        m_image_selected = skin()->image(skin_path + "/selected");
        // Set last, so a failed lookup above leaves it null and Draw starts with the framework's
        // arrow.
        m_image_current = m_image_normal;
    }
    catch (const std::runtime_error&)
    {
    }
    scroll_bar.AddChild(this);
}

ScrollBarButton::~ScrollBarButton() = default;

void ScrollBarButton::Draw(Vorn::Graphics& g)
{
    if (m_image_current)
        g.DrawImage(*m_image_current, 0, 0);
    else
        Vorn::ScrollbuttonWidget::Draw(g);
}

void ScrollBarButton::show(Vorn::Image* image)
{
    // Marks the button dirty even when the image is unchanged.
    m_image_current = image;
    MarkDirty();
}

void ScrollBarButton::MouseEnter()
{
    Vorn::ScrollbuttonWidget::MouseEnter();
    show(m_image_active);
}

void ScrollBarButton::MouseLeave()
{
    Vorn::ScrollbuttonWidget::MouseLeave();
    show(m_image_normal);
}

void ScrollBarButton::MouseDown(int x, int y, int button, int click_count)
{
    show(m_image_selected);
    Vorn::ScrollbuttonWidget::MouseDown(x, y, button, click_count);
}

void ScrollBarButton::MouseUp(int x, int y)
{
    Vorn::ScrollbuttonWidget::MouseUp(x, y);
    // A release ends in the active image; the normal one returns with MouseLeave.
    show(m_image_active);
}

void ScrollBarButton::BL::ButtonPressed(int)
{
    // The kind given at construction picks the direction, and another kind scrolls nothing. The
    // bar itself ignores the call while detached.
    if (m_button.m_kind == kUp)
        m_button.m_scroll_bar.scroll_up();
    else if (m_button.m_kind == kDown)
        m_button.m_scroll_bar.scroll_down();
}

} // namespace vantr::lumora
