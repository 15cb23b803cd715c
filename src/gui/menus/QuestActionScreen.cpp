/*
 * Holds the shared life cycle of the quest action screens: a fade owned by the screen, and one
 * closing sequence of quest actions, pop and callback.
 */
#include "gui/menus/QuestActionScreen.h"

#include "core/QuestDialog.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/FaderPushScreenEffect.h"

namespace vantr::copper_vale {

namespace {

constexpr float kFadeTime = 0.25f;

} // namespace

QuestActionScreen::QuestActionScreen(vantr::game::gui::ScreenSystem* system, const std::string& skin_path,
                                     Dialog dialog, vantr::lumora::quests::QuestsEvents& events)
    : BasicScreen(system, skin_path), m_events(events), m_dialog(std::move(dialog)),
      m_effect(std::make_unique<FaderPushScreenEffect>(this, &vantr::game::game_app(), kFadeTime))
{
}

// Defined here, where FaderPushScreenEffect is a complete type, as the unique_ptr member needs for
// its deletion.
QuestActionScreen::~QuestActionScreen() = default;

void QuestActionScreen::set_on_finished(std::function<void()> on_finished)
{
    m_on_finished = std::move(on_finished);
}

vantr::lumora::PushScreenEffect* QuestActionScreen::create_push_effect()
{
    return m_effect.get();
}

void QuestActionScreen::end_dialog()
{
    if (m_ended)
        return;
    // Raised before the actions and the callback run, so a call that comes back in from either
    // returns at once.
    m_ended = true;
    if (m_dialog)
        m_dialog->run_actions(m_events);
    screen_system()->pop_screen();
    // The call goes through a copy, which stays valid even if the callback replaces m_on_finished.
    if (const std::function<void()> on_finished = m_on_finished)
        on_finished();
}

} // namespace vantr::copper_vale
