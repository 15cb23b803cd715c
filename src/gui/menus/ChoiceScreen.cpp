/*
 * Builds one push button per choice, each wired to hand its id to the stored notification through
 * report().
 */
#include "gui/menus/ChoiceScreen.h"

namespace vantr::game::gui {

ChoiceScreen::ChoiceScreen(ScreenSystem* system, const std::string& skin_path, std::initializer_list<Choice> choices)
    : ScreenWithPushEffect<ModalScreenWithText>(system, skin_path)
{
    for (const Choice& choice : choices) {
        auto button = std::make_unique<vantr::lumora::ImageTextPushButton>(control(), skin_path + choice.suffix);
        // The id is captured by value because the list of choices is gone by the time a button is
        // pressed.
        button->set_callback([this, id = choice.id] { report(id); });
        m_buttons.push_back(std::move(button));
    }
}

ChoiceScreen::~ChoiceScreen() = default;

void ChoiceScreen::report(int id) const
{
    // A copy: the notification usually pops and may replace this screen.
    if (const std::function<void(int)> notify = m_notify)
        notify(id);
}

} // namespace vantr::game::gui
