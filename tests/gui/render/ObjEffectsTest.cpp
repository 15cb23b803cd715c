// The take, open and tip effects of objects, over the test's own clock.

#include "SceneEffectsFixture.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "gui/render/EffectTipRenderer.h"
#include "gui/render/OpenObjRenderer.h"
#include "gui/render/SpotRenderer.h"
#include "gui/render/TakeObjRenderer.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "logic/PlacePosition.h"
#include "logic/Plane.h"
#include "logic/PresentationData.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace scenetest {
namespace {

using namespace vantr::game;
using namespace vantr::game::gui;
using vantr::math::Point2;

// Builds the take, open and tip effects through their make functions, advances them by hand with
// update and checks the stars in their timelines, their fading and their end. The fixture fixes
// one place in the level and converts it to a screen point, from which the expected positions are
// worked out. Effects also act on their surroundings: a take effect keeps the level from ending
// while it exists, an open effect reports its completion when it is destroyed, and a tip effect
// depends on an owner that it does not keep alive.
class ObjEffects : public SceneEffects
{
protected:
    const logic::PlacePosition place{0, 0, {200, 150}, 10, true};

    Point2<float> place_point() { return level_position(desktop().game(), place); }
};

TEST_F(ObjEffects, TheTakeEffectFadesInOneSecondWithItsStarsAndFollowsTheScrolledScene)
{
    const auto image = boxed_image(40, 40, {10, 10, 30, 30});
    const vantr::lumora::AnimationFrame frame{{0, 0}, {0, 0, 40, 40}};
    const Point2<float> drawn_at = place_point() + Point2<float>{-20, -30};
    auto effect = make_take_obj_effect(desktop(), image, frame, drawn_at, place);
    ASSERT_FALSE(effect->timeline().empty());
    // The star is held by its own pointer, so its position can be compared after later updates
    // without searching the timeline again.
    const auto star = effect->timeline().entries().front().second;
    const Point2<float> star_at = star->position();
    EXPECT_FALSE(level_may_end());

    effect->update(0.5f);
    // Half of the one-second fade leaves half of 255.
    EXPECT_FLOAT_EQ(effect->alpha(), 127.5f);
    // The view scrolls: the place's plane moves on the screen.
    logic::Plane* plane = desktop().game().planes().plane(0);
    ASSERT_TRUE(plane);
    // Moving the plane alone changes nothing in the effect; it picks up the new position of its
    // place during the next update.
    plane->set_position(plane->position() + Point2<float>{-40, 0});
    const Point2<float> scrolled{-40, 0};
    effect->update(0.25f);
    EXPECT_EQ(effect->position(), drawn_at + scrolled);
    EXPECT_EQ(star->position(), star_at + scrolled) << "still stars move only with the scene";

    // The picture is drawn where the object now stands, fading.
    Vorn::MemoryImage canvas;
    // The width matters further down, where a pixel is found in the flat buffer as y * 1024 + x.
    canvas.Create(1024, 768);
    canvas.Clear();
    {
        Vorn::Graphics graphics(&canvas);
        effect->draw(graphics);
    }
    // The cel is 40 x 40 and opaque from 10 to 30 on both axes, so an offset of 20 samples well
    // inside the opaque part.
    const Point2<float> centre = effect->position() + Point2<float>{20, 20};
    const std::uint32_t pixel = canvas.GetBits()[int(centre.y) * 1024 + int(centre.x)];
    // After 0.75 s the alpha is 255 * 0.25 = 63.75. The tolerance leaves room for rounding while
    // blending onto the cleared canvas.
    EXPECT_NEAR(double(pixel >> 24), 63, 4) << "a quarter of the alpha is left";
    EXPECT_EQ(pixel & 0x00FFFFFFu, 0u) << "a black silhouette, not the white picture";

    // The steps 0.5, 0.25 and 0.25 add up to exactly one second, so the fade is complete here.
    effect->update(0.25f);
    EXPECT_LE(effect->alpha(), 0);
    EXPECT_TRUE(effect->timeline().empty()) << "the stars die with the picture";
    EXPECT_TRUE(effect->finished());
    // Being finished does not release the level; the effect object has to be destroyed first.
    effect.reset();
    EXPECT_TRUE(level_may_end());
}

TEST_F(ObjEffects, OpenStarsRiseFromTheOutlineAfterTheirDelayAndSparkleInsideTheCelArea)
{
    const auto image = boxed_image(100, 100, {0, 0, 100, 100});
    bool completed = false;
    auto effect = make_open_obj_effect(desktop(), image, place_point(), place, [&completed] { completed = true; });
    std::size_t outline = 0;
    std::size_t inside = 0;
    for (const auto& [start, star] : effect->timeline().entries()) {
        // Upwards: the direction's angle runs from 0 to -pi, whose sine
        // rounds to a hair above 0.
        if (std::fabs(start - 0.01f) < 1e-6f && star->velocity().y <= 1e-4f) {
            ++outline;
            const float speed = std::hypot(star->velocity().x, star->velocity().y);
            EXPECT_GE(speed, 30 - 1e-3f);
            EXPECT_LE(speed, 70 + 1e-3f);
        } else if (start == 0 && star->velocity() == Point2<float>{0, 0}) {
            ++inside;
        }
    }
    EXPECT_EQ(inside, 100u) << "0.01 stars a pixel of a 100 x 100 cel";
    EXPECT_EQ(outline + inside, effect->timeline().entries().size()) << "outline stars start after 0.01 s";
    EXPECT_GT(outline, 0u);

    menutest::DemoDataApp::configure("effect_open_obj/@stars_contour_time_creation", "1");
    auto delayed = make_open_obj_effect(desktop(), image, place_point(), place, nullptr);
    // The setting is shared by the whole test program, so it goes back to 0 at once. The delayed
    // effect keeps its start times, which were worked out when it was made.
    menutest::DemoDataApp::configure("effect_open_obj/@stars_contour_time_creation", "0");
    float latest = 0;
    float earliest = 10;
    // Stars without velocity belong to the inside and start at 0, so they would spoil the earliest
    // start if they were not skipped.
    for (const auto& [start, star] : delayed->timeline().entries())
        if (star->velocity() != Point2<float>{0, 0}) {
            latest = std::max(latest, start);
            earliest = std::min(earliest, start);
        }
    EXPECT_FLOAT_EQ(earliest, 0.01f) << "the ends of an outline start first";
    // The base delay of 0.01 s plus the configured 1 s gives 1.01 s. The tolerance allows for an
    // outline without a star exactly at its middle.
    EXPECT_NEAR(latest, 1.01f, 0.02f) << "its middle a second later";

    effect->update(2);
    EXPECT_TRUE(effect->finished());
    EXPECT_FALSE(completed) << "told only as the effect goes";
    effect.reset();
    EXPECT_TRUE(completed);
}

TEST_F(ObjEffects, TipStarsSpreadFromTheFrameCentreFollowTheDrawerAndEndWithTheObjectsRenderer)
{
    const auto image = boxed_image(60, 40, {10, 5, 50, 35});
    const vantr::lumora::AnimationFrame frame{{4, 6}, {0, 0, 60, 40}};
    auto owner = std::make_shared<int>(0);
    // The effect asks for this position through the lambda and does not copy it once, so changing
    // the variable later moves the stars.
    Point2<float> drawer_at{300, 200};
    auto effect = make_tip_effect(desktop(), image, &frame, owner, [&drawer_at] { return drawer_at; });
    ASSERT_TRUE(effect);
    // Each star reaches 1.75 times its distance from the frame box's centre
    // in one second: it flies at 0.75 times that distance a second.
    const Point2<float> centre = drawer_at + Point2<float>{4 + 30, 6 + 20};
    for (const auto& [start, star] : effect->timeline().entries()) {
        const Point2<float> expected = (star->position() - centre) * 0.75f;
        EXPECT_NEAR(star->velocity().x, expected.x, 1e-3f);
        EXPECT_NEAR(star->velocity().y, expected.y, 1e-3f);
    }

    const auto star = effect->timeline().entries().front().second;
    const Point2<float> star_at = star->position();
    drawer_at = drawer_at + Point2<float>{7, -3};
    effect->update(0.5f);
    // The new position has two parts, the star's own flight over half a second and the drawer's
    // shift of (7, -3).
    const Point2<float> flown = star->velocity() * 0.5f;
    EXPECT_NEAR(star->position().x, star_at.x + flown.x + 7, 1e-3f);
    EXPECT_NEAR(star->position().y, star_at.y + flown.y - 3, 1e-3f);

    owner.reset();
    // The end shows as soon as the owner is released, with no update in between. The update that
    // follows checks that the effect can still be stepped once its owner is gone.
    EXPECT_TRUE(effect->finished());
    effect->update(0.1f);
    EXPECT_FALSE(make_tip_effect(desktop(), image, &frame, owner, [] { return Point2<float>{}; }))
        << "no effect for a renderer that is gone";
    EXPECT_FALSE(make_tip_effect(desktop(), image, nullptr, std::make_shared<int>(0), [] { return Point2<float>{}; }))
        << "nor for one that has drawn nothing yet";
}

// An object's picture stands with its junction point on the place: its
// top-left corner is the place's point less that point, plus the offset
// asked for; a presentation the catalogue lacks takes nothing off.
TEST_F(ObjEffects, AnObjectsPositionIsThePlaceLessItsJunctionPointPlusTheOffset)
{
    const logic::Game& game = desktop().game();
    const auto& presentations = game.objs_data_manager()->data()->presentations;
    // Both coordinates must differ from zero, or a junction point ignored on one axis would pass
    // unnoticed.
    const auto with_junction = std::find_if(presentations.begin(), presentations.end(), [](const auto& entry) {
        return entry.second->junction_point.x != 0 && entry.second->junction_point.y != 0;
    });
    ASSERT_NE(with_junction, presentations.end()) << "a hall object drawn about a point of its picture";
    const Point2<float> junction = with_junction->second->junction_point;
    const Point2<float> offset{3, -7};
    EXPECT_EQ(object_position(game, place, with_junction->first, offset), place_point() - junction + offset);

    EXPECT_EQ(object_position(game, place, "no such picture", offset), place_point() + offset);
}

} // namespace
} // namespace scenetest
