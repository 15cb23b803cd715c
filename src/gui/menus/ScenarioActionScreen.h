#pragma once

#include "core/QuestDialogEvents.h"
#include "gui/app/ImageCache.h"
#include "gui/menus/QuestActionScreen.h"
#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/TextSpot.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class ImagePushButton;
}

namespace vantr::copper_vale {

// A scenario action: one picture over the whole screen with the first
// phrase of a dialogue; only that phrase is ever shown. The next button
// ends it as the dialogue screen's OK does.
class ScenarioActionScreen : public QuestActionScreen
{
public:
    // The picture and the phrase.
    class DialogPage : public vantr::lumora::quests::QuestDialogEvents
    {
    public:
        DialogPage(ScenarioActionScreen& screen, std::string picture);
        ~DialogPage() override;

        // A picture that does not load is the hard error "Can not load image: ".
        void on_phrase(const vantr::lumora::quests::QuestDialogPhrase& phrase) override;
        void draw(Vorn::Graphics* graphics);

        const vantr::lumora::ImageSpot& picture() const { return m_picture; }
        const vantr::lumora::TextSpot& text() const { return m_text; }
        vantr::lumora::ImagePushButton& next_button() const { return *m_next; }

    private:
        std::string m_name;
        vantr::lumora::ImageSpot m_picture;
        vantr::lumora::TextSpot m_text;
        std::unique_ptr<vantr::lumora::ImagePushButton> m_next;
        vantr::game::gui::ImageCache m_images;
    };

    ScenarioActionScreen(vantr::game::gui::ScreenSystem* system, Dialog dialog,
                         vantr::lumora::quests::QuestsEvents& events, const std::string& picture);
    ~ScenarioActionScreen() override;

    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    DialogPage& page() const { return *m_page; }

private:
    std::shared_ptr<DialogPage> m_page;
};

} // namespace vantr::copper_vale
