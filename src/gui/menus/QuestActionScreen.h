#pragma once

#include "gui/app/BasicScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::lumora::quests {
class QuestDialog;
class QuestsEvents;
}

namespace vantr::game::gui {
class ScreenSystem;
}

namespace vantr::copper_vale {

class FaderPushScreenEffect;

// What the dialogue and scenario-action screens share: the dialogue they
// show, the quests' event target, a quick fade as they come up, and the
// end of the action: the dialogue's closing actions, the pop, the owner.
class QuestActionScreen : public vantr::game::gui::BasicScreen
{
public:
    using Dialog = std::shared_ptr<vantr::lumora::quests::QuestDialog>;

    QuestActionScreen(vantr::game::gui::ScreenSystem* system, const std::string& skin_path, Dialog dialog,
                      vantr::lumora::quests::QuestsEvents& events);
    ~QuestActionScreen() override;

    void set_on_finished(std::function<void()> on_finished);
    vantr::lumora::PushScreenEffect* create_push_effect() override;
    // Once: a second press before the pop is carried out would pop the
    // screen below as well.
    void end_dialog();

protected:
    const Dialog& dialog() const { return m_dialog; }
    vantr::lumora::quests::QuestsEvents& events() const { return m_events; }

private:
    vantr::lumora::quests::QuestsEvents& m_events;
    Dialog m_dialog;
    std::unique_ptr<FaderPushScreenEffect> m_effect;
    std::function<void()> m_on_finished;
    bool m_ended = false;
};

} // namespace vantr::copper_vale
