// The quest dialogue and scenario-action screens on the demo quests: paging
// and the OK button, answers that are not active left out without a gap, a
// sub-dialogue that opens and comes back, the dialogue's end (closing
// actions, one pop, the owner told once) and the hard errors for a missing
// portrait or picture.

#include "menus/DemoScreens.h"

#include "core/Quest.h"
#include "core/QuestDialog.h"
#include "core/QuestMap.h"
#include "core/QuestTexts.h"
#include "core/QuestsEvents.h"
#include "core/SubQuest.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/QuestDialogScreen.h"
#include "gui/menus/ScenarioActionScreen.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <stdexcept>
#include <string>
#include <vector>

using vantr::copper_vale::QuestDialogScreen;
using vantr::copper_vale::ScenarioActionScreen;
using namespace vantr::lumora::quests;

namespace {

// Where the answers start on the panel ("/answers"), and their step.
constexpr int kAnswersX = 200;
constexpr int kAnswersY = 140;
constexpr int kAnswerStep = 48;

// Notes the sub quests the actions enable.
class RecordingEvents : public QuestsEvents
{
public:
    void on_sub_quest_enabled(SubQuest& sub_quest) override { enabled.push_back(sub_quest.name()); }
    std::vector<std::string> enabled;
};

// Screens made by open() report into this fixture: events notes the enabled sub quests, answers
// collects the ids in order and finished counts the ends. gtest builds a new fixture for each
// test, so they start out empty.
class QuestScreens : public menutest::DemoScreens
{
protected:
    void SetUp() override
    {
        DemoScreens::SetUp();
        quests.load("data/logic/levels/dialogs.xml");
        // The texts are filled into quests that are already loaded, so load() has to come first. A
        // failed assertion in SetUp makes gtest skip the test body, which would otherwise compare
        // captions without their texts.
        ASSERT_TRUE(load_quest_texts("data/en.xml", "menu/dialogs", quests));
    }

    // Nothing is checked along the chain, so quest and step must be names that dialogs.xml holds.
    std::shared_ptr<QuestDialog> dialog(const std::string& quest, const std::string& step) const
    {
        return quests.quest(quest)->sub_quest(step)->dialog();
    }

    // The dialogue pushed modally over an empty stack and settled on top.
    std::shared_ptr<QuestDialogScreen> open(const std::string& quest, const std::string& step)
    {
        auto screen = std::make_shared<QuestDialogScreen>(app.system.get(), dialog(quest, step), events,
                                                          [this](const std::string& id) { answers.push_back(id); });
        // Set before the push, so that no end of the dialogue goes uncounted. It counts instead of
        // setting a flag, which lets a test tell one call from two.
        screen->set_on_finished([this] { ++finished; });
        controller->push_modal_screen(screen);
        // A click goes to the middle of a control, so the push effect has to be over before a test
        // clicks or reads the screen.
        settle();
        return screen;
    }

    QuestMap quests;
    RecordingEvents events;
    std::vector<std::string> answers;
    int finished = 0;
};

// OK stands alone on its page, so two or more answers do not count as OK. A page without buttons
// and a page whose one button is hidden both give false, which is all the paging cases need.
bool ok_visible(const QuestDialogScreen::DialogPage& page)
{
    return page.buttons().size() == 1 && page.buttons()[0]->is_visible();
}

std::vector<std::wstring> captions(const QuestDialogScreen::DialogPage& page)
{
    std::vector<std::wstring> texts;
    for (const auto& button : page.buttons())
        texts.push_back(button->text());
    return texts;
}

} // namespace

// Each row opens a dialogue, clicks through it and compares the page with the row. The attic
// dialogue has two phrases: next leads from index 0 to 1, where next is disabled and OK shows, and
// prev leads back to 0, where OK is hidden again.
TEST_F(QuestScreens, PagingShowsTheArrowsAndTheOkButtonWhereTheyBelong)
{
    enum Step
    {
        kNone,
        kNext,
        kNextPrev
    };
    struct Case
    {
        const char* what;
        const char* quest;
        const char* step;
        Step steps;
        int index;
        bool arrows, next_enabled, prev_enabled, ok;
    };
    const Case cases[] = {
        {"one phrase: no arrows, OK at once", "epilogue", "farewell", kNone, 0, false, false, false, true},
        {"first of two phrases", "q", "attic", kNone, 0, true, true, false, false},
        {"last phrase: OK", "q", "attic", kNext, 1, true, false, true, true},
        {"back to the first: OK hidden again", "q", "attic", kNextPrev, 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = open(c.quest, c.step);
        QuestDialogScreen::DialogPage& page = screen->current_page();
        if (c.steps != kNone)
            click(page.next_button());
        if (c.steps == kNextPrev)
            click(page.prev_button());
        EXPECT_EQ(page.index(), c.index);
        EXPECT_EQ(page.next_button().is_visible(), c.arrows);
        EXPECT_EQ(page.prev_button().is_visible(), c.arrows);
        // Without arrows the two enabled flags are not compared, so the false values in the
        // one-phrase row are only fillers.
        if (c.arrows) {
            EXPECT_EQ(page.next_button().is_enabled(), c.next_enabled);
            EXPECT_EQ(page.prev_button().is_enabled(), c.prev_enabled);
        }
        EXPECT_EQ(ok_visible(page), c.ok);
        // The expected text is looked up in the dialogue by the row's index, so an index that
        // moves without its text, or the reverse, is caught.
        EXPECT_EQ(page.text().text(), dialog(c.quest, c.step)->phrase(static_cast<std::size_t>(c.index))->text);
        EXPECT_TRUE(page.talker().is_visible());
        app.system->pop_all_screens();
        tick();
    }
}

TEST_F(QuestScreens, AnswersThatAreNotActiveGetNoButtonAndTheOthersCloseUp)
{
    auto screen = open("q", "intro");
    QuestDialogScreen::DialogPage& page = screen->root_page();
    click(page.next_button());
    click(page.next_button());
    ASSERT_EQ(page.index(), 2) << "the question";
    const std::vector<std::wstring> texts = captions(page);
    // Guards the reads of texts[0] and texts[1] below; a failed EXPECT would carry on and read
    // past the end.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"In the hall, at once.");
    EXPECT_EQ(texts[1], L"Tell me about the house first.");
    for (const std::wstring& text : texts)
        EXPECT_NE(text, L"I have done all this before.") << "its condition does not hold";
    // The place is counted by button, not by answer number: the first stands at y 140, the second
    // at 188. An answer left out with its place kept would push a later button 48 further down and
    // fail here.
    for (std::size_t i = 0; i < page.buttons().size(); ++i)
        EXPECT_EQ(page.buttons()[i]->position(),
                  (vantr::math::Point2<int>(kAnswersX, kAnswersY + kAnswerStep * static_cast<int>(i))))
            << "answer " << i;
}

TEST_F(QuestScreens, ASubDialogueOpensOverItsPageAndItsAnswerLeadsBack)
{
    auto screen = open("q", "intro");
    QuestDialogScreen::DialogPage& root = screen->root_page();
    click(root.next_button());
    click(root.next_button());
    // Button 1 asks about the house. Its sub-dialogue becomes the current page, while the root
    // page stays alive as its parent with its controls hidden.
    click(*root.buttons()[1]);
    EXPECT_EQ(answers, std::vector<std::string>({"intro-1"}));
    QuestDialogScreen::DialogPage& sub = screen->current_page();
    ASSERT_EQ(sub.parent(), &root);
    EXPECT_FALSE(root.talker().is_visible());
    EXPECT_FALSE(root.buttons()[0]->is_visible());
    EXPECT_FALSE(root.next_button().is_visible());
    EXPECT_EQ(sub.text().text(), L"Your aunt hid her letters all over the house. Find them and you find her story.");

    click(sub.next_button());
    ASSERT_EQ(captions(sub), std::vector<std::wstring>({L"Yes, the attic next."}));
    // The sub page is not touched after this click, since its answer leaves it and current_page()
    // is the root again.
    click(*sub.buttons()[0]);
    // The sub-dialogue's first answer reports the same id as the root's first one, so an id alone
    // does not tell which page it came from.
    EXPECT_EQ(answers, std::vector<std::string>({"intro-1", "intro-0"}));
    EXPECT_EQ(&screen->current_page(), &root) << "back on the question";
    EXPECT_TRUE(root.talker().is_visible());
    EXPECT_EQ(root.index(), 2);
    EXPECT_EQ(captions(root).front(), L"In the hall, at once.");
    EXPECT_TRUE(root.buttons().front()->is_visible());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(screen->is_top());
}

TEST_F(QuestScreens, AnAnswerWithoutASubDialogueEndsTheDialogueWithItsActions)
{
    Quest& q = *quests.quest("q");
    auto screen = open("q", "intro");
    QuestDialogScreen::DialogPage& root = screen->root_page();
    click(root.next_button());
    click(root.next_button());
    // The attic must be closed beforehand, or finding it opened after the click would prove
    // nothing.
    ASSERT_FALSE(q.sub_quest("attic")->opened());
    click(*root.buttons()[0]);
    EXPECT_EQ(answers, std::vector<std::string>({"intro-0"}));
    EXPECT_EQ(q.detail(), L"Search the hall") << "the answer's action";
    EXPECT_TRUE(q.sub_quest("attic")->opened()) << "the dialogue's closing action";
    EXPECT_EQ(finished, 1);
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}

TEST_F(QuestScreens, OkEndsTheDialogueOnceHoweverOftenItIsPressed)
{
    // This screen lies beneath so that a second pop would show: it would take this one too, and
    // top_screen() would no longer be under. It has no finish callback, so finished counts the
    // upper screen only.
    auto under = std::make_shared<QuestDialogScreen>(app.system.get(), dialog("epilogue", "farewell"), events,
                                                     [](const std::string&) {});
    controller->push_screen(under);
    auto screen = open("q", "attic");
    click(screen->root_page().next_button());
    click(*screen->root_page().buttons()[0]);
    click(*screen->root_page().buttons()[0]);
    EXPECT_EQ(finished, 1);
    tick();
    EXPECT_EQ(app.system->top_screen(), under.get()) << "the screen below stays";
}

TEST_F(QuestScreens, AScenarioActionShowsItsPictureAndOnlyTheFirstPhrase)
{
    auto screen = std::make_shared<ScenarioActionScreen>(app.system.get(), dialog("q", "attic"), events,
                                                         "data\\Gui\\Scenario\\attic");
    screen->set_on_finished([this] { ++finished; });
    controller->push_modal_screen(screen);
    settle();
    const ScenarioActionScreen::DialogPage& page = screen->page();
    EXPECT_EQ(page.picture().dimensions(), (vantr::math::Dimensions2<int>(1024, 768)));
    EXPECT_EQ(page.text().text(), L"Boxes, trunks and a letter with my name on it.");
    EXPECT_TRUE(page.next_button().is_visible());
    // The attic dialogue has a second phrase, yet one press of next ends this screen, runs the
    // closing action and leaves the text alone.
    click(page.next_button());
    EXPECT_EQ(page.text().text(), L"Boxes, trunks and a letter with my name on it.") << "never the second phrase";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(events.enabled, std::vector<std::string>({"study"})) << "the dialogue's closing action";
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}

TEST_F(QuestScreens, AMissingPortraitOrPictureIsAnErrorNamingIt)
{
    auto nobody = std::make_shared<QuestDialog>();
    nobody->add_phrase({"nobody", L"Who is there?"});
    try {
        QuestDialogScreen screen(app.system.get(), nobody, events, [](const std::string&) {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        // The talker's name is the last part of the resource path, so the message shows which
        // portrait is wanted. The screen is only constructed, not pushed, so the error has to come
        // from the constructor.
        EXPECT_NE(std::string(error.what()).find("Can not get resource: root/quests/talkers/nobody"),
                  std::string::npos)
            << error.what();
    }
    try {
        ScenarioActionScreen screen(app.system.get(), dialog("q", "attic"), events, "data/Gui/Scenario/none");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Can not load image: data/Gui/Scenario/none"), std::string::npos)
            << error.what();
    }
}
