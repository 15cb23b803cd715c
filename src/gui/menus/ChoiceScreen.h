#pragma once

#include "gui/app/ModalScreenWithText.h"
#include "gui/menus/ScreenWithPushEffect.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vantr::game::gui {

// A dialog that answers with the id of the button pressed. It never acts
// and never pops itself: the opener's notification does both.
class ChoiceScreen : public ScreenWithPushEffect<ModalScreenWithText>
{
public:
    // A button at the screen's path + `suffix` that reports `id`.
    struct Choice
    {
        const char* suffix;
        int id;
    };

    ChoiceScreen(ScreenSystem* system, const std::string& skin_path, std::initializer_list<Choice> choices);
    ~ChoiceScreen() override;

    // Buttons in the order given.
    vantr::lumora::ImageTextPushButton& button(std::size_t index) const { return *m_buttons.at(index); }

protected:
    // The subclasses' notifications take their own id type.
    template <class Id>
    void set_choice_notify(std::function<void(Id)> notify)
    {
        if (notify)
            m_notify = [notify = std::move(notify)](int id) { notify(static_cast<Id>(id)); };
        else
            m_notify = nullptr;
    }
    // Tells the notification, when there is one.
    void report(int id) const;

private:
    std::function<void(int)> m_notify;
    std::vector<std::unique_ptr<vantr::lumora::ImageTextPushButton>> m_buttons;
};

} // namespace vantr::game::gui
