// A person on stage: the scene darkened behind it, its speech tooltip
// holding the level paused until the button, and the pause given back once
// when the person leaves with the tooltip still open.

#include "LevelScreenFixture.h"

#include "gui/level/GameDesktop.h"
#include "gui/render/PersonRenderer.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "logic/Game.h"
#include "logic/Person.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace {

namespace gui = vantr::game::gui;
namespace logic = vantr::game::logic;

// Checks how a PersonRenderer ties a person's state to the tooltip and to the pause count of the
// desktop. The hall must be started first, since keeper_on_stage adds the person to the running
// game and walks it to its standing place. The first update of the renderer then opens the tooltip
// and pauses the level; closing the tooltip or sending the person off must undo both.
class PersonRendererTest : public leveltest::LevelScreenFixture
{
protected:
    // The keeper walked onto the stage of the running hall.
    std::shared_ptr<logic::Person> keeper_on_stage()
    {
        logic::PersonInfo info;
        info.image_path = "data/gui/persons/keeper";
        info.lang_xml_path = "menu/persons/keeper";
        info.tooltip_position = {120, -40};
        info.move_params = {2400, 1200, 2400};
        auto person = std::make_shared<logic::Person>(info);
        desktop().game().add_obj(person);
        // Steps the person directly, without ticking the level. The limit of 1000 steps, 50 s of
        // the person's time, ends the loop even if the standing state is never reached.
        for (int i = 0; i < 1000 && person->state() != logic::Person::kStanding; ++i)
            person->update(0.05f);
        return person;
    }
};

TEST_F(PersonRendererTest, TheTooltipHoldsTheLevelUntilItsButton)
{
    start_hall();
    const auto person = keeper_on_stage();
    ASSERT_EQ(person->state(), logic::Person::kStanding);
    gui::PersonRenderer renderer(&desktop(), person);
    ASSERT_FALSE(desktop().is_paused());

    renderer.update(0.1f);
    // The cast gives null both for a missing tooltip and for one of another type, so the assertion
    // below covers the two.
    auto* tooltip = dynamic_cast<vantr::game::lib::Tooltip_Text_Button*>(renderer.tooltip().get());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->parent(), &desktop());
    EXPECT_EQ(tooltip->text(), L"Two of my things are lost in this house. Would you find them for me?");
    EXPECT_TRUE(desktop().is_paused());
    // A further update must neither replace the tooltip nor pause again: a second pause would keep
    // the level paused after the single close below.
    renderer.update(0.1f);
    EXPECT_EQ(renderer.tooltip().get(), tooltip) << "one tooltip";

    renderer.on_tooltip_closed();
    EXPECT_EQ(renderer.tooltip(), nullptr);
    EXPECT_FALSE(desktop().is_paused());
    EXPECT_EQ(person->state(), logic::Person::kLeaving);
}

TEST_F(PersonRendererTest, LeavingWithTheTooltipOpenGivesThePauseBackOnce)
{
    start_hall();
    const auto person = keeper_on_stage();
    gui::PersonRenderer renderer(&desktop(), person);
    renderer.update(0.1f);
    ASSERT_TRUE(renderer.tooltip());
    // Sends the person off while the tooltip is still open, without on_tooltip_closed being called
    // here.
    person->proceed();
    renderer.update(0.1f);
    // The second update gives the renderer a chance to resume again, which it must not do.
    renderer.update(0.1f);
    EXPECT_EQ(renderer.tooltip(), nullptr);
    EXPECT_FALSE(desktop().is_paused());
    // Had the pause been given back twice, a count of -1 would only rise to 0 here and the level
    // would not be paused.
    desktop().pause();
    EXPECT_TRUE(desktop().is_paused()) << "the count was not driven below zero";
    desktop().resume();
}

TEST_F(PersonRendererTest, APersonOnStageDarkensTheScene)
{
    start_hall();
    const auto person = keeper_on_stage();
    gui::PersonRenderer renderer(&desktop(), person);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    std::uint32_t* bits = frame.GetBits();
    std::fill(bits, bits + 1024 * 768, 0xFFFFFFFFu);
    // The pixels were written straight into the buffer, so the image has to be told before it is
    // drawn on.
    frame.BitsChanged();
    Vorn::Graphics graphics(&frame);
    renderer.draw(graphics);
    // Column 1018 of row 5, near the top right corner.
    const std::uint32_t corner = frame.GetBits()[5 * 1024 + 1018];
    // White under black of alpha 150 keeps 255 - 150 = 105 in each colour channel, so one byte is
    // enough to check; the 3 allows for rounding in the blend.
    EXPECT_NEAR(int(corner & 0xFF), 255 - 150, 3) << "black of alpha 150 over white";
}

} // namespace
