// The demo associations game "associations_1" played in its host through
// window messages: four questions in a column, four answers loose to the
// right; answer answers_right[q] belongs to question q.

#include "support/MiniGameDriver.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include "gui/minigames/MiniGameScreen.h"
#include "minigames/associations/AssociationAnswer.h"
#include "minigames/associations/AssociationQuestion.h"
#include "minigames/associations/Associations.h"
#include "minigames/associations/AssociationsSettings.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testing::HasSubstr;
using testsupport::MiniGameDriver;
using vantr::associations::AssociationAnswer;
using vantr::associations::AssociationElement;
using vantr::associations::AssociationQuestion;
using vantr::associations::Associations;
using vantr::associations::AssociationsSettings;
using vantr::math::Point2;

namespace {

// Drives a live associations game by clicking at element centres and ticking, then compares its
// selection, attachments and positions with its settings. Answers and questions are addressed by
// their number in the game's lists, and right_answer turns a question number into the number of
// the answer that belongs to it. A pairing attaches the answer at once, while its picture glides
// to the question over later ticks, so tests call settle before they compare positions or click an
// answer that was sent off. Judging is a separate step, started by the host's test button.
class AssociationsPlay : public testing::Test
{
protected:
    MiniGameDriver driver{"associations", "associations_1"};
    Associations& game = driver.game_as<Associations>();

    AssociationQuestion& question(int n) const { return *game.questions()[std::size_t(n)]; }
    AssociationAnswer& answer(int n) const { return *game.answers()[std::size_t(n)]; }
    int right_answer(int q) const { return game.settings().answers_right[std::size_t(q)]; }
    // The place is worked out from the question's current position, the answer's top-left corner
    // being the question's plus the shift. With a question at (1, 2) and a shift of (100, 0) the
    // answer rests at (101, 2).
    Point2<int> resting_on(int q) const { return question(q).position() + game.settings().questions_answer_shift; }

    // Aims at the middle of the element where it stands now, so a moving one is clicked at its
    // present place. The tick afterwards lets the game run once before the caller looks at the
    // result.
    void click(const AssociationElement& element)
    {
        const auto size = element.dimensions();
        const Point2<int> at = element.position() + Point2<int>{size.width / 2, size.height / 2};
        driver.click(at.x, at.y);
        driver.tick();
    }
    // Waits for the whole board, not just the answer clicked last, because a swap or a
    // displacement sets two answers moving. The limit of 2000 turns an answer that never arrives
    // into a failure instead of an endless loop.
    void settle()
    {
        ASSERT_TRUE(driver.tick_until([&] {
            for (const AssociationAnswer* a : game.answers()) {
                if (a->is_moving())
                    return false;
            }
            return true;
        }, 2000));
    }
    // Needs an empty selection on entry: with an answer already selected, the first click could
    // swap two answers or drop the selection instead of starting a new pair.
    void pair(int answer_number, int q)
    {
        click(answer(answer_number));
        click(question(q));
        settle();
    }
    void test_button()
    {
        driver.click_button(driver.host().test_button());
        driver.tick();
    }
};

} // namespace

TEST_F(AssociationsPlay, QuestionsAndAnswersStandInTheirColumns)
{
    ASSERT_EQ(game.questions().size(), 4u);
    ASSERT_EQ(game.answers().size(), 4u);
    const AssociationsSettings& s = game.settings();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(question(n).position(), s.questions_pos + s.questions_interval * n);
        EXPECT_EQ(answer(n).position(), s.answers_pos + s.answers_interval * n);
        EXPECT_FALSE(answer(n).is_attached());
        EXPECT_GT(answer(n).dimensions().width, 0) << "fitted to its text";
    }
}

TEST_F(AssociationsPlay, RightPairsThenTheTestButtonComplete)
{
    for (int q = 0; q < 4; ++q) {
        AssociationAnswer& a = answer(right_answer(q));
        click(a);
        // Addresses are compared, so this must be the very answer in the game's list and not an
        // equal one.
        EXPECT_EQ(game.selected_answer().get(), &a);
        click(question(q));
        EXPECT_FALSE(game.selected_answer());
        EXPECT_FALSE(game.selected_question());
        // The attachment is in place before settle runs; the glide changes the position only.
        EXPECT_EQ(a.question(), q);
        settle();
        EXPECT_EQ(a.position(), resting_on(q));
    }
    EXPECT_FALSE(game.is_complete()) << "nothing is judged before the test button";
    test_button();
    EXPECT_TRUE(game.is_complete());
    // The completion is confirmed after one more tick, and the events show that "complete" comes
    // before "leave".
    driver.tick();
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_THAT(driver.events(), testing::ElementsAre("complete", "leave"));
}

TEST_F(AssociationsPlay, AWrongPairKeepsTheGameOpenUntilTheAnswersAreSwapped)
{
    // Questions 0 and 1 get each other's answers.
    pair(right_answer(1), 0);
    pair(right_answer(0), 1);
    pair(right_answer(2), 2);
    pair(right_answer(3), 3);
    // All four questions are occupied here, so it is the wrong pairing of 0 and 1 that keeps the
    // game open, not a missing answer.
    test_button();
    EXPECT_FALSE(game.is_complete());

    // Two answers of which one rests on a question change places.
    click(answer(right_answer(0)));
    // This second click completes the swap, as both answers are attached. Had both been loose, it
    // would just have moved the selection.
    click(answer(right_answer(1)));
    EXPECT_FALSE(game.selected_answer());
    settle();
    EXPECT_EQ(answer(right_answer(0)).position(), resting_on(0));
    EXPECT_EQ(answer(right_answer(1)).position(), resting_on(1));
    test_button();
    EXPECT_TRUE(game.is_complete());
}

TEST_F(AssociationsPlay, AQuestionClickedFirstPairsAlike)
{
    click(question(0));
    EXPECT_EQ(game.selected_question().get(), &question(0));
    click(question(1));
    EXPECT_EQ(game.selected_question().get(), &question(1)) << "another question takes the selection";
    click(answer(2));
    // No settle is needed, since the attachment does not wait for the glide. Answer 2 goes to
    // question 1, the latest selection, and not to question 0.
    EXPECT_EQ(answer(2).question(), 1);
    EXPECT_FALSE(game.selected_question());
}

TEST_F(AssociationsPlay, AnAnswerSentToATakenQuestionDisplacesTheOneThere)
{
    pair(1, 0);
    // Taken before the second pairing, because answer 2 leaves this place and the displaced answer
    // 1 is expected to end up there rather than at its own first place.
    const Point2<int> home_of_2 = answer(2).position();
    pair(2, 0);
    EXPECT_EQ(answer(2).question(), 0);
    // -1 marks an answer that belongs to no question.
    EXPECT_EQ(answer(1).question(), -1);
    EXPECT_EQ(answer(2).position(), resting_on(0));
    EXPECT_EQ(answer(1).position(), home_of_2) << "to where the newcomer was heading";
}

TEST_F(AssociationsPlay, ClicksThatOnlyMoveOrKeepTheSelection)
{
    // Loose answers pass the selection on, nothing moves.
    click(answer(2));
    click(answer(3));
    EXPECT_EQ(game.selected_answer().get(), &answer(3));
    click(answer(3));
    EXPECT_EQ(game.selected_answer().get(), &answer(3)) << "a loose answer clicked again stays selected";
    driver.click(1000, 150);
    driver.tick();
    EXPECT_EQ(game.selected_answer().get(), &answer(3)) << "empty space hits nothing";
    EXPECT_FALSE(answer(2).is_moving());
    EXPECT_FALSE(answer(3).is_moving());

    // A selected answer resting on a question clicked again: deselected, still.
    click(question(0));
    // Answer 3 was still selected from the steps above, so the click on question 0 sent it off. It
    // must arrive before the next two clicks, since a moving answer is not hit.
    settle();
    click(answer(3));
    click(answer(3));
    EXPECT_FALSE(game.selected_answer());
    EXPECT_FALSE(answer(3).is_moving());
    // Dropping the selection does not detach the answer.
    EXPECT_EQ(answer(3).question(), 0);
}

TEST_F(AssociationsPlay, AnAnswerGlidesStraightAndTheTestWaitsForItToArrive)
{
    for (int q = 0; q < 3; ++q)
        pair(right_answer(q), q);
    AssociationAnswer& last = answer(right_answer(3));
    // Both ends are noted before the clicks, as the position changes once the answer is on its
    // way.
    const Point2<int> from = last.position();
    const Point2<int> to = resting_on(3);
    click(last);
    click(question(3));
    // A click on the moving answer hits nothing.
    click(last);
    EXPECT_FALSE(game.selected_answer());
    // This press is spent: arriving later does not complete the game by itself, so the button is
    // pressed again after the loop.
    test_button();
    EXPECT_FALSE(game.is_complete()) << "still on its way";

    int steps = 0;
    while (last.is_moving() && steps < 2000) {
        const Point2<int> p = last.position();
        // On the segment, rounded toward the start: between the two ends in
        // each coordinate and off the straight line by under a pixel.
        EXPECT_GE(p.x, std::min(from.x, to.x));
        EXPECT_LE(p.x, std::max(from.x, to.x));
        // The cross product divided by the segment's length is the distance from the line. From
        // (0, 0) to (30, 40), the point (10, 12) gives 10 * 40 - 12 * 30 = 40, and 40 / 50 = 0.8
        // pixels. Dropping a fraction in both coordinates can shift a point by nearly 1.42 pixels,
        // which the bound of 1.5 allows for.
        const long cross = long(p.x - from.x) * (to.y - from.y) - long(p.y - from.y) * (to.x - from.x);
        const double length = std::hypot(double(to.x - from.x), double(to.y - from.y));
        EXPECT_LE(std::abs(double(cross)) / length, 1.5);
        driver.tick();
        ++steps;
    }
    // More than one tick in motion rules out a jump straight to the question.
    EXPECT_GT(steps, 1);
    EXPECT_EQ(last.position(), to);
    test_button();
    EXPECT_TRUE(game.is_complete());
}

TEST_F(AssociationsPlay, SettingsListRightAnswersUpToTheFirstGap)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"),
                            R"(<mini_games><a graphics_dir="g" lang_xml_path="menu/associations_1">
                                 <questions pos="1;2" interval="0;30" answer_shift="100;0"/>
                                 <answers pos="300;2" interval="0;31" accel_abs="5" speed_max_abs="6" back_accel_abs="7"/>
                                 <answers_right question_0="3" question_2="1"/>
                               </a><b><answers_right question_0="x"/></b></mini_games>)");
    vantr::lumora::XmlAttributesReader map;
    ASSERT_TRUE(map.load(dir.file("mini_games.xml")));
    auto cursor = [] { return Point2<int>{}; };
    const AssociationsSettings s(driver.host(), "menu/MiniGameScreen", map, "a", cursor);
    EXPECT_EQ(s.background_path(), "g/background");
    EXPECT_EQ(s.questions_answer_shift, (Point2<int>{100, 0}));
    EXPECT_EQ(s.answers_interval, (Point2<int>{0, 31}));
    EXPECT_FLOAT_EQ(s.answers_mover.back_accel_abs, 7);
    // question_1 is absent, so reading stops after question_0 and the 1 given for question_2 is
    // not taken up.
    EXPECT_EQ(s.answers_right, std::vector<int>{3});

    try {
        AssociationsSettings bad(driver.host(), "menu/MiniGameScreen", map, "b", cursor);
        FAIL() << "a number that is no integer fails the reading";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Cannot convert value to Int"));
    }

    // Right answers that name no answer, or one answer twice, are reported.
    const testsupport::ProcessLog log;
    auto settings = std::make_shared<AssociationsSettings>(driver.host(), "menu/MiniGameScreen", map, "a", cursor);
    // Answer 3 is named twice and 9 names none, yet one report is expected for the whole list, and
    // init must return without throwing.
    settings->answers_right = {3, 3, 0, 9};
    Associations second;
    second.init(settings);
    EXPECT_EQ(log.count("EXPECT: names_distinct_answers"), 1u);

    // Shares the base type that init accepts, so the mismatch with AssociationsSettings shows at
    // run time, as an exception.
    struct Other : vantr::lumora::MiniGameSettingsBase
    {
    };
    Associations third;
    EXPECT_THROW(third.init(std::make_shared<Other>()), std::runtime_error);
}
