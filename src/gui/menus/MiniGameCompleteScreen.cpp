/*
 * Builds a modal notice whose continue button runs the callback given at construction, and keeps
 * one push effect for its own lifetime, so that create_push_effect returns the same pointer at
 * each call and the screen keeps ownership.
 */
#include "gui/menus/MiniGameCompleteScreen.h"

#include "gui/menus/PushScreenEffectFactory.h"
#include "lumora/gui/PushScreenEffect.h"

namespace vantr::game::gui {

namespace {

const char* const kPath = "menu/MiniGameCompleteScreen";

} // namespace

MiniGameCompleteScreen::MiniGameCompleteScreen(ScreenSystem* system, std::function<void()> on_continue)
    : ModalScreenWithText(system, kPath),
      m_continue(control(), std::string(kPath) + "/continue"),
      m_push_effect(create_push_screen_effect(this, kPath))
{
    m_continue.set_callback(std::move(on_continue));
}

MiniGameCompleteScreen::~MiniGameCompleteScreen() = default;

vantr::lumora::PushScreenEffect* MiniGameCompleteScreen::create_push_effect()
{
    return m_push_effect.get();
}

} // namespace vantr::game::gui
