/*
 * Draws a screen's background and turns input into calls on that screen. The constructor looks the
 * background up under the skin path and may take its size from it; draw paints it and then lets
 * the screen draw on top. Events come in two steps, activate and then handle, and the answer of
 * handle depends on whether the screen is modal or on top.
 */
#include "lumora/gui/ScreenControl.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/ScreenSystem.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

namespace vantr::lumora {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

} // namespace

struct ScreenControl::Impl
{
    std::string skin_path;
    BasicScreen* screen = nullptr;
    Vorn::Image* background = nullptr;
    std::shared_ptr<Vorn::MemoryImage> picture; // kept alive past a clearing of the skin's cache
    bool modal = false;

    // The picture of skin path + "/background-image"'s "path", else the
    // image resource skin path + "/background"; none without either.
    void load_background()
    {
        if (skin_path.empty())
            return;
        Skin& layout = *skin();
        const std::string element = skin_path + "/background-image";
        if (layout.value_exist(element, "path")) {
            picture = layout.path_image(element);
            background = picture.get();
        } else {
            background = layout.find_image(skin_path + "/background");
        }
    }
};

ScreenControl::ScreenControl(const std::string& skin_path, BasicScreen* screen)
    : Control(skin_path), m_impl(std::make_unique<Impl>())
{
    m_impl->skin_path = skin_path;
    m_impl->screen = screen;
    m_impl->load_background();
    // Dimensions that the base already set are kept, and draw then stretches the image to them.
    if (m_impl->background && dimensions() == math::Dimensions2<int>(0, 0))
        set_dimensions({m_impl->background->GetWidth(), m_impl->background->GetHeight()});
}

ScreenControl::~ScreenControl()
{
    // The screen is asked here, so its pointer must still be valid when the control is destroyed.
    if (ScreenSystem* system = m_impl->screen->screen_system())
        system->widget_manager()->RemoveChild(&widget());
}

BasicScreen* ScreenControl::screen() const
{
    return m_impl->screen;
}

Vorn::Image* ScreenControl::background() const
{
    return m_impl->background;
}

void ScreenControl::set_background(Vorn::Image* image)
{
    // Only the pointer is kept: the caller's image must stay alive as long as it is drawn. The
    // control's size does not follow it.
    m_impl->background = image;
    invalidate();
}

void ScreenControl::set_modal(bool modal)
{
    m_impl->modal = modal;
    if (!modal)
        return;
    const math::Dimensions2<int> screen = screen_size();
    const math::Dimensions2<int> own = dimensions();
    // A 400 by 300 control on an 800 by 600 screen goes to (200, 150). The position is worked out
    // only here, so a later change of size does not centre it again.
    set_position({screen.width / 2 - own.width / 2, screen.height / 2 - own.height / 2});
}

void ScreenControl::draw(Vorn::Graphics* g)
{
    if (Vorn::Image* image = m_impl->background) {
        if (dimensions() == math::Dimensions2<int>(image->GetWidth(), image->GetHeight()))
            g->DrawImage(*image, 0, 0);
        else
            g->DrawImageStretched(*image, 0, 0, dimensions().width, dimensions().height);
    }
    m_impl->screen->on_screen_control_draw(g);
}

void ScreenControl::on_mouse_move(int x, int y)
{
    m_impl->screen->on_mouse_move(x, y);
}

ActivationResult ScreenControl::activate(const events::Event&)
{
    return ActivationResult(true);
}

HandlingResult ScreenControl::handle(const events::Event& event)
{
    HandlingResult result;
    // A modal screen claims the event even when it is not on top; another screen leaves it
    // unclaimed there.
    if (m_impl->screen->is_modal())
        result.set(true);
    if (!m_impl->screen->is_top())
        return result;
    result.set(true);
    if (event.handled_by())
        return result;
    if (dynamic_cast<const SelectPressEvent*>(&event)) {
        m_impl->screen->on_select_press();
    } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (key->key() == kKeyEnter)
            m_impl->screen->on_forward();
        else if (key->key() == kKeyEscape)
            m_impl->screen->on_back();
    }
    return result;
}

} // namespace vantr::lumora
