// The trophy room's tutor: its one lesson on the first visit that plays
// from the room, learned when closed; the room's clock stands at 0, so the
// lesson could not come again in that visit anyway.

#include "LoggedInFixture.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantr::game;

namespace {

class TrophyTutor : public trophytest::LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // A new player, who has not been taught.
        auto bob = std::make_shared<core::Profile>("Bob");
        app.profile_list.add(bob);
        session().set_current_profile(bob);
    }

    std::shared_ptr<gui::TrophyScreen> open(int mode)
    {
        auto room = std::make_shared<gui::TrophyScreen>(app.system.get(), mode, false);
        controller->push_screen(room);
        tick(3);
        return room;
    }
    gui::EmptyScreen* lesson() const { return dynamic_cast<gui::EmptyScreen*>(app.system->top_screen()); }
};

TEST_F(TrophyTutor, ThePlayingRoomTeachesOnceAndTheViewingRoomNever)
{
    const auto viewed = open(gui::TrophyScreen::kViewMode);
    EXPECT_EQ(lesson(), nullptr);
    app.system->pop_screen();
    tick(2);

    const auto room = open(gui::TrophyScreen::kPlayMode);
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->controls().size(), 1u);
    auto& tooltip = dynamic_cast<gui::TutorTooltip&>(*lesson()->controls().front());
    EXPECT_EQ(tooltip.text(), vantr::lumora::skin()->text("menu/tutor/TutorLesson_TrophyRoom"));
    const auto size = tooltip.dimensions();
    EXPECT_EQ(tooltip.position(), vantr::math::Point2<int>((1024 - size.width) / 2, (768 - size.height) / 2))
        << "centred on the room";

    tooltip.close();
    tick(3);
    EXPECT_EQ(app.system->top_screen(), room.get());
    EXPECT_TRUE(player().lesson_learned(22));
    EXPECT_EQ(player().lesson_shown_count(22), 1);
}

} // namespace
