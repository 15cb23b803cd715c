/*
 * Plays a quest dialogue as a chain of pages, each showing one item of its own list. The screen
 * creates the root page; visit() sends the current item to on_phrase() or on_question(), which
 * refill the spots and rebuild the buttons. The arrows move the index within a page, while a
 * chosen answer comes back to the screen's on_answer(), which opens a child page, returns to the
 * parent or ends the dialogue. A parent owns its child, and the child points back with a raw
 * pointer. Whenever the index or the page changes, visit() is followed by update_navigation().
 */
#include "gui/menus/QuestDialogScreen.h"

#include "core/QuestDialogAnswer.h"
#include "core/QuestDialogQuestion.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Throw.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"
#include "lumora/gui/TableLayout.h"

namespace vantr::copper_vale {

namespace {

using vantr::lumora::quests::QuestDialogAnswer;
using vantr::lumora::quests::QuestDialogPhrase;
using vantr::lumora::quests::QuestDialogQuestion;

const std::string kPath = "menu/quest_dialog";
const std::string kTalkers = "root/quests/talkers/";

math::Point2<int> shifted(const math::Point2<int>& point, const math::Point2<int>& offset)
{
    return {point.x + offset.x, point.y + offset.y};
}

} // namespace

QuestDialogScreen::DialogPage::DialogPage(QuestDialogScreen& screen, Items items, DialogPage* parent)
    : m_screen(screen), m_parent(parent), m_items(std::move(items)),
      m_next(std::make_unique<vantr::lumora::ImagePushButton>(screen.control(), kPath + "/next")),
      m_prev(std::make_unique<vantr::lumora::ImagePushButton>(screen.control(), kPath + "/prev"))
{
    m_next->set_callback([this] { next(); });
    m_prev->set_callback([this] { prev(); });
}

QuestDialogScreen::DialogPage::~DialogPage() = default;

void QuestDialogScreen::DialogPage::show_talker(const QuestDialogPhrase& phrase, Vorn::MemoryImage& portrait)
{
    auto& skin = *vantr::lumora::skin();
    m_talker.set_image(&portrait);
    m_talker.set_dimensions({portrait.GetWidth(), portrait.GetHeight()});
    m_talker.set_position(skin.position(kPath + "/talker"));

    m_text.set_font(skin.font("root/quests/font"));
    m_text.set_color(skin.color(kPath + "/text"));
    m_text.set_dimensions(skin.dimensions(kPath + "/text"));
    m_text.set_text(phrase.text);
    m_text.update_layout();
    m_text.set_position(skin.position(kPath + "/text"));
}

void QuestDialogScreen::DialogPage::on_phrase(const QuestDialogPhrase& phrase)
{
    auto& skin = *vantr::lumora::skin();
    // Looked up with find_image so that a missing portrait can be reported by its full path:
    // talker "guard" gives "root/quests/talkers/guard".
    Vorn::MemoryImage* portrait = skin.find_image(kTalkers + phrase.talker);
    if (!portrait)
        VANTR_THROW_RUNTIME_ERROR("Can not get resource: " + kTalkers + phrase.talker);
    show_talker(phrase, *portrait);

    m_buttons.clear();
    auto ok = std::make_shared<vantr::lumora::ImageTextPushButton>(m_screen.control(), kPath + "/ok");
    ok->set_text(skin.text("menu/buttons/ok"));
    // The callback goes straight to the screen, so OK on a child page ends the whole dialogue
    // without returning through the parents.
    ok->set_callback([screen = &m_screen] { screen->end_dialog(); });
    // Only the last item offers OK: with three items it shows at index 2. The test reads m_index,
    // so the index must be set before the page is visited.
    ok->set_visible(static_cast<std::size_t>(m_index) + 1 == m_items.size());
    m_buttons.push_back(std::move(ok));
}

void QuestDialogScreen::DialogPage::on_question(const QuestDialogQuestion& question)
{
    auto& skin = *vantr::lumora::skin();
    // The skin reports a missing portrait itself.
    show_talker(question.phrase(), *skin.image(kTalkers + question.phrase().talker));
    {
        vantr::lumora::TableLayout table(vantr::lumora::skin_file(), kPath + "/talk_table");
        table.bind_spot(m_text, "text");
        table.arrange();
    }

    m_buttons.clear();
    math::Point2<int> at = skin.position(kPath + "/answers");
    const math::Point2<int> step = skin.offset(kPath + "/answers");
    for (std::size_t i = 0; i < question.answer_count(); ++i) {
        const std::shared_ptr<QuestDialogAnswer>& answer = question.answer(i);
        // An inactive answer gets no button and takes no step, so the list closes up: with a step
        // of (0, 40) and the middle one of three inactive, the third stands 40 below the first.
        if (!answer->is_active(m_screen.events()))
            continue;
        auto button = std::make_shared<vantr::lumora::ImageTextPushButton>(m_screen.control(), kPath + "/answer");
        button->set_text(answer->text());
        // The answer is captured as a shared_ptr by value, so it lives as long as the button that
        // refers to it.
        button->set_callback([this, answer] { m_screen.on_answer(*this, *answer); });
        button->set_position(at);
        at = shifted(at, step);
        m_buttons.push_back(std::move(button));
    }
}

void QuestDialogScreen::DialogPage::update_navigation()
{
    // Nothing here shows the arrows again, so this suits a list that keeps its size. An empty list
    // leaves them visible but disabled, since neither test below holds.
    if (m_items.size() == 1) {
        m_next->hide();
        m_prev->hide();
    }
    m_prev->set_enabled(m_index > 0);
    m_next->set_enabled(static_cast<std::size_t>(m_index) + 1 < m_items.size());
}

void QuestDialogScreen::DialogPage::visit()
{
    // An empty list ends here and leaves the page blank. An item with neither phrase nor question
    // changes nothing on the page.
    if (static_cast<std::size_t>(m_index) >= m_items.size())
        return;
    const auto& item = m_items[static_cast<std::size_t>(m_index)];
    if (item.phrase)
        on_phrase(*item.phrase);
    else if (item.question)
        on_question(*item.question);
}

void QuestDialogScreen::DialogPage::next()
{
    // Written as index + 1 because size() - 1 would wrap round to a huge unsigned value for an
    // empty list.
    if (static_cast<std::size_t>(m_index) + 1 >= m_items.size())
        return;
    ++m_index;
    visit();
    update_navigation();
}

void QuestDialogScreen::DialogPage::prev()
{
    if (m_index <= 0)
        return;
    --m_index;
    visit();
    update_navigation();
}

void QuestDialogScreen::DialogPage::show(bool shown)
{
    m_shown = shown;
    m_next->set_visible(shown);
    m_prev->set_visible(shown);
    m_talker.set_visible(shown);
    m_text.set_visible(shown);
    for (const auto& button : m_buttons)
        button->set_visible(shown);
}

// The call runs down the whole chain, hidden pages included, so it relies on the visibility show()
// gave each spot. Buttons are not drawn here; they were created on the screen's control.
void QuestDialogScreen::DialogPage::draw(Vorn::Graphics* graphics)
{
    m_talker.draw(graphics);
    m_text.draw(graphics);
    if (m_child)
        m_child->draw(graphics);
}

QuestDialogScreen::QuestDialogScreen(vantr::game::gui::ScreenSystem* system, Dialog dialog,
                                     vantr::lumora::quests::QuestsEvents& events,
                                     std::function<void(const std::string&)> on_answer)
    : QuestActionScreen(system, kPath, std::move(dialog), events), m_on_answer(std::move(on_answer))
{
    // The parameter has been moved into the base by now, so the dialogue is read through
    // this->dialog(). A null dialogue becomes an empty item list.
    m_page = std::make_shared<DialogPage>(*this, this->dialog() ? this->dialog()->items() : Items{}, nullptr);
    m_page->visit();
    m_page->update_navigation();
}

QuestDialogScreen::~QuestDialogScreen() = default;

QuestDialogScreen::DialogPage& QuestDialogScreen::current_page() const
{
    // A child that was answered stays linked but hidden after the return to its parent, so the
    // walk looks for the shown flag and not for the end of the chain.
    for (DialogPage* page = m_page.get(); page; page = page->m_child.get())
        if (page->m_shown)
            return *page;
    return *m_page;
}

void QuestDialogScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    m_page->draw(graphics);
}

void QuestDialogScreen::on_answer(DialogPage& page, const QuestDialogAnswer& answer)
{
    const QuestDialogQuestion* question = answer.question();
    const int index = question ? question->answer_index(&answer) : -1;
    // Told before the answer's actions change the quest state. Answer 1 of dialogue "intro" is
    // reported as "intro-1"; an answer without a question gets index -1.
    if (m_on_answer)
        m_on_answer((dialog() ? dialog()->name() : std::string()) + "-" + std::to_string(index));
    answer.apply_actions(events());

    // A sub-dialogue with no items counts as none, so the player never lands on a blank child
    // page.
    if (answer.dialog() && answer.dialog()->size() > 0) {
        page.show(false);
        page.m_child = std::make_shared<DialogPage>(*this, answer.dialog()->items(), &page);
        page.m_child->visit();
        page.m_child->update_navigation();
    } else if (!page.m_parent) {
        end_dialog();
    } else {
        // The child is hidden but not released: the button whose callback is running belongs to
        // it. It goes when the parent opens another child or is itself destroyed.
        page.show(false);
        DialogPage& parent = *page.m_parent;
        parent.show(true);
        parent.update_navigation();
        // Refilling the parent asks is_active() again, so its answers follow the state the actions
        // have just changed. The navigation update is needed because show(true) also reveals the
        // arrows of a one-item page.
        parent.visit();
        parent.update_navigation();
    }
}

} // namespace vantr::copper_vale
