/*
 * Joins a screen to the widget manager with a root control, a darkening layer for modal screens
 * and an optional effect that plays when the screen is shown. While an effect runs, the controls
 * and the layer are hidden and each calculation tick may advance it by one step; when it ends,
 * they are made visible again. The effect pointer in Impl_ is the shared switch: it is null
 * whenever no effect is running.
 */
#include "lumora/gui/BasicScreen.h"

#include "framework/app/widgets/WidgetFlags.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Throw.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/ModalLayer.h"
#include "lumora/gui/PushScreenEffect.h"
#include "lumora/gui/PushScreenEffectControl.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/ScreenSystem.h"
#include "lumora/gui/SkinSettings.h"

namespace vantr::lumora {

namespace {

constexpr int kAllWidgetFlags = 63;

} // namespace

// Members are destroyed in reverse order, so the modal layer goes before the image it was built
// on.
struct BasicScreen::Impl_
{
    std::string skin_path;
    Vorn::MemoryImage modal_layer_image;
    std::unique_ptr<ModalLayer> modal_layer;
    std::unique_ptr<Control> root;
    float modal_alpha = 0;
    // Not owned: nothing here deletes it, so whoever creates the effect must keep it alive until
    // it has ended.
    PushScreenEffect* push_effect = nullptr;
    std::unique_ptr<PushScreenEffectControl> effect_control;
};

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path, nullptr)
{
    // Made after the delegated constructor has finished, so the root control receives a screen
    // whose m_impl already exists.
    m_impl->root = std::make_unique<ScreenControl>(skin_path, this);
}

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path, std::unique_ptr<Control> root)
    : Screen(system), m_impl(std::make_unique<Impl_>())
{
    m_impl->skin_path = skin_path;
    m_impl->root = std::move(root);
    const math::Dimensions2<int> size = screen_size();
    m_impl->modal_layer_image.Create(size.width, size.height);
    m_impl->modal_layer = std::make_unique<ModalLayer>(m_impl->modal_layer_image);
    // Each modal screen darkens what the ones before it left visible.
    set_modal_alpha(128 / (system->modal_count() + 1));
    m_impl->modal_layer->hide();
    m_impl->effect_control = std::make_unique<PushScreenEffectControl>(nullptr);
    m_impl->effect_control->set_dimensions(size);
}

BasicScreen::~BasicScreen()
{
    // The widgets leave the manager before m_impl frees them, or it would be left with pointers to
    // dead widgets. The layer is checked first because on_detached may have removed it already.
    if (ScreenSystem* system = screen_system()) {
        Vorn::WidgetManager* manager = system->widget_manager();
        manager->RemoveChild(&m_impl->effect_control->widget());
        if (manager->HasChild(&m_impl->modal_layer->widget()))
            manager->RemoveChild(&m_impl->modal_layer->widget());
    }
    // Released by hand while the rest of m_impl is still whole, ahead of the layer and the effect
    // control.
    m_impl->root.reset();
}

ScreenSystem* BasicScreen::screen_system() const
{
    // The cast holds because the constructors accept only a ScreenSystem.
    return static_cast<ScreenSystem*>(Screen::screen_system());
}

const std::string& BasicScreen::skin_path() const
{
    return m_impl->skin_path;
}

Control& BasicScreen::control() const
{
    // Reached when the screen was built with a null root; dimensions and the visibility methods
    // pass through here and throw too.
    if (!m_impl->root)
        throw_logic_error(VANTR_CODE_PLACE, "There is no control installed.");
    return *m_impl->root;
}

math::Dimensions2<int> BasicScreen::dimensions() const
{
    return control().dimensions();
}

void BasicScreen::set_modal_alpha(int alpha)
{
    Vorn::MemoryImage& image = m_impl->modal_layer_image;
    // Cleared first, so a new alpha replaces the old one and 0 leaves the layer fully transparent.
    // The constructor's values are 128, 64 and 42 for 0, 1 and 2 modal screens already present.
    image.Clear();
    if (alpha > 0) {
        image.FillRect(Vorn::Rect(0, 0, image.GetWidth(), image.GetHeight()), Vorn::Color(0, 0, 0, alpha),
                       Vorn::DRAWMODE_NORMAL);
    }
    m_impl->modal_alpha = static_cast<float>(alpha) / 255.0f;
    m_impl->modal_layer->invalidate();
}

void BasicScreen::set_modal_alpha_fraction(float fraction)
{
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
    set_modal_alpha(static_cast<int>(fraction * 255.0f + 0.5f));
}

float BasicScreen::modal_alpha() const
{
    return m_impl->modal_alpha;
}

void BasicScreen::set_controls_visible(bool visible)
{
    if (is_modal())
        m_impl->modal_layer->set_visible(visible);
    control().set_visible(visible);
}

void BasicScreen::hide_controls()
{
    set_controls_visible(false);
}

void BasicScreen::on_enabled()
{
    // During an effect the layer stays hidden; end_push_effect shows it later.
    if (is_modal() && !m_impl->push_effect)
        m_impl->modal_layer->set_visible(true);
    control().widget().mWidgetFlagsMod = Vorn::FlagChange(kAllWidgetFlags, 0);
}

void BasicScreen::on_disabled()
{
    // Must come before the layer is hidden, since ending the effect makes the layer and the
    // controls visible again.
    if (m_impl->push_effect)
        end_push_effect();
    if (is_modal())
        m_impl->modal_layer->hide();
    control().widget().mWidgetFlagsMod = Vorn::FlagChange(0, kAllWidgetFlags);
}

void BasicScreen::on_activated()
{
    if (ScreenSystem* system = screen_system())
        system->set_cursor(0);
    if (auto* root = dynamic_cast<ScreenControl*>(m_impl->root.get()))
        root->set_modal(is_modal());
}

void BasicScreen::on_calculate()
{
    PushScreenEffect* effect = m_impl->push_effect;
    if (!effect)
        return;
    PushScreenEffectControl& effect_control = *m_impl->effect_control;
    effect_control.invalidate();
    // One step per tick, and only after a frame drew the last one.
    if (!effect_control.drawn())
        return;
    effect_control.clear_drawn();
    // A true result means the effect has more steps to come. Once it is over, the controls are
    // back before the finishing hook runs.
    if (effect->step())
        return;
    end_push_effect();
    on_push_effect_finished();
}

void BasicScreen::on_attaching()
{
    screen_system()->widget_manager()->AddChild(&m_impl->modal_layer->widget());
}

void BasicScreen::on_shown()
{
    PushScreenEffect* effect = create_push_effect();
    // Stored even when null, which on_calculate and on_disabled read as no effect to run or end.
    m_impl->push_effect = effect;
    if (!effect)
        return;
    PushScreenEffectControl& effect_control = *m_impl->effect_control;
    screen_system()->widget_manager()->AddChild(&effect_control.widget());
    effect_control.set_effect(effect);
    effect->set_control(&effect_control);
    // The controls are hidden and the effect has its control before it starts, so its first step
    // finds both ready.
    hide_controls();
    effect->start();
    effect->set_running(true);
}

void BasicScreen::on_detached()
{
    screen_system()->widget_manager()->RemoveChild(&m_impl->modal_layer->widget());
}

PushScreenEffect* BasicScreen::create_push_effect()
{
    return nullptr;
}

void BasicScreen::end_push_effect()
{
    // Needs a running effect, as the pointer is used unchecked; both callers test it first.
    screen_system()->widget_manager()->RemoveChild(&m_impl->effect_control->widget());
    m_impl->push_effect->set_running(false);
    m_impl->push_effect = nullptr;
    set_controls_visible(true);
}

} // namespace vantr::lumora
