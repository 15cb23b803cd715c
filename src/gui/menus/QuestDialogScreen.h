#pragma once

#include "core/QuestDialog.h"
#include "core/QuestDialogEvents.h"
#include "gui/menus/QuestActionScreen.h"
#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/TextSpot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class ImagePushButton;
class ImageTextPushButton;
}

namespace vantr::lumora::quests {
class QuestDialogAnswer;
}

namespace vantr::copper_vale {

// A quest dialogue as a level action: talker portraits, phrases the player
// pages through and questions whose answers may open a sub-dialogue and
// change the quest state. Each page shows one item of its item list; an
// answer with a sub-dialogue hides its page and opens a child page, and a
// sub-dialogue's answer without one goes back to the parent. The OK button
// on the last phrase of any page ends the whole dialogue: the dialogue's
// closing actions run, the screen pops itself and tells its owner.
class QuestDialogScreen : public QuestActionScreen
{
public:
    using Items = std::vector<vantr::lumora::quests::QuestDialog::Item>;

    // One page of the dialogue: the talker's portrait, the phrase or
    // question, and the answers or the OK button.
    class DialogPage : public vantr::lumora::quests::QuestDialogEvents
    {
    public:
        DialogPage(QuestDialogScreen& screen, Items items, DialogPage* parent);
        ~DialogPage() override;

        // A missing portrait is the hard error "Can not get resource: ".
        void on_phrase(const vantr::lumora::quests::QuestDialogPhrase& phrase) override;
        void on_question(const vantr::lumora::quests::QuestDialogQuestion& question) override;

        // The arrows: hidden for a single item, enabled where there is an
        // item to go to.
        void update_navigation();
        void next();
        void prev();
        // Portrait and text, then the child page's.
        void draw(Vorn::Graphics* graphics);

        int index() const { return m_index; }
        const Items& items() const { return m_items; }
        DialogPage* parent() const { return m_parent; }
        DialogPage* child() const { return m_child.get(); }
        const std::vector<std::shared_ptr<vantr::lumora::ImageTextPushButton>>& buttons() const
        {
            return m_buttons;
        }
        vantr::lumora::ImagePushButton& next_button() const { return *m_next; }
        vantr::lumora::ImagePushButton& prev_button() const { return *m_prev; }
        const vantr::lumora::ImageSpot& talker() const { return m_talker; }
        const vantr::lumora::TextSpot& text() const { return m_text; }

    private:
        friend class QuestDialogScreen;

        QuestDialogScreen& m_screen;
        DialogPage* m_parent;
        std::shared_ptr<DialogPage> m_child;
        Items m_items;
        int m_index = 0;
        vantr::lumora::ImageSpot m_talker;
        vantr::lumora::TextSpot m_text;
        std::vector<std::shared_ptr<vantr::lumora::ImageTextPushButton>> m_buttons;
        std::unique_ptr<vantr::lumora::ImagePushButton> m_next;
        std::unique_ptr<vantr::lumora::ImagePushButton> m_prev;

        bool m_shown = true;

        // Portrait and text of a phrase or a question.
        void show_talker(const vantr::lumora::quests::QuestDialogPhrase& phrase, Vorn::MemoryImage& portrait);
        // The arrows, spots and buttons all shown or all hidden.
        void show(bool shown);
        // Fills the page with its current item.
        void visit();
    };

    // `on_answer` is told the dialogue's name, "-" and the answer's index
    // within its question for every answer chosen.
    QuestDialogScreen(vantr::game::gui::ScreenSystem* system, Dialog dialog,
                      vantr::lumora::quests::QuestsEvents& events,
                      std::function<void(const std::string&)> on_answer);
    ~QuestDialogScreen() override;

    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    DialogPage& root_page() const { return *m_page; }
    // The page on show: the last of the chain.
    DialogPage& current_page() const;

private:
    std::function<void(const std::string&)> m_on_answer;
    std::shared_ptr<DialogPage> m_page;

    void on_answer(DialogPage& page, const vantr::lumora::quests::QuestDialogAnswer& answer);
};

} // namespace vantr::copper_vale
