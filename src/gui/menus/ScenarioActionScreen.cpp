/*
 * Shows a picture with one phrase of text and a button that ends the action. The page is filled
 * once, during construction, when the dialogue visits its first item with the page as receiver;
 * afterwards the screen only draws it.
 */
#include "gui/menus/ScenarioActionScreen.h"

#include "core/QuestDialog.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Throw.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/Skin.h"

namespace vantr::copper_vale {

namespace {

const std::string kPath = "menu/scenario-action";

} // namespace

ScenarioActionScreen::DialogPage::DialogPage(ScenarioActionScreen& screen, std::string picture)
    : m_name(std::move(picture)),
      m_next(std::make_unique<vantr::lumora::ImagePushButton>(screen.control(), kPath + "/next"))
{
    // There is no second item to go to, so "next" closes the dialogue at once.
    m_next->set_callback([screen = &screen] { screen->end_dialog(); });
}

ScenarioActionScreen::DialogPage::~DialogPage() = default;

void ScenarioActionScreen::DialogPage::on_phrase(const vantr::lumora::quests::QuestDialogPhrase& phrase)
{
    const vantr::game::gui::ImageCache::Image picture = m_images.load_image(m_name, true);
    // The page is filled from the screen's constructor, so a picture that fails to load stops the
    // screen from being created.
    if (!picture)
        VANTR_THROW_RUNTIME_ERROR("Can not load image: " + m_name);
    // The spot gets a raw pointer and the local handle ends with this method, so m_images has to
    // keep the picture for as long as it is drawn.
    m_picture.set_image(picture.get());
    m_picture.set_position({0, 0});
    m_picture.set_dimensions({picture->GetWidth(), picture->GetHeight()});

    auto& skin = *vantr::lumora::skin();
    m_text.set_font(skin.font("DebugFont"));
    m_text.set_color(Vorn::Color(0, 0, 0));
    m_text.set_position(skin.position(kPath + "/text"));
    m_text.set_dimensions(skin.dimensions(kPath + "/text"));
    m_text.set_text(phrase.text);
    m_text.update_layout();
}

void ScenarioActionScreen::DialogPage::draw(Vorn::Graphics* graphics)
{
    m_picture.draw(graphics);
    m_text.draw(graphics);
}

ScenarioActionScreen::ScenarioActionScreen(vantr::game::gui::ScreenSystem* system, Dialog dialog,
                                           vantr::lumora::quests::QuestsEvents& events, const std::string& picture)
    : QuestActionScreen(system, kPath, std::move(dialog), events), m_page(std::make_shared<DialogPage>(*this, picture))
{
    // Only the first item is ever shown.
    if (this->dialog())
        this->dialog()->visit_item(*m_page, 0);
}

ScenarioActionScreen::~ScenarioActionScreen() = default;

void ScenarioActionScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    m_page->draw(graphics);
}

} // namespace vantr::copper_vale
