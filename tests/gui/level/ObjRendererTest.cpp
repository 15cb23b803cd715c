// The object renderer in the demo's dark room with the game's own parts:
// the flame of its lamp (four frames in half a second, its junction at
// (8, 14) on the lamp's fire point (20, 34)), and the word it gives the
// logic when an object's one-shot animation has played.

#include "LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Value.h"
#include "logic/GamePacketClient.h"
#include "logic/MaterialObj.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace vantr::game;
using vantr::math::Box2;
using vantr::math::Point2;

class ObjRendering : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        parts.reset();
        static const core::LevelLocation dark_room(vantr::InternedString("1;2"), "dark_room");
        screen = std::make_shared<gui::GameScreen>(app.system.get(), dark_room);
        controller->push_screen(screen);
        tick();
        wait_for_level();
    }

    // The renderer alone on black, after an update of `seconds`.
    static std::vector<std::uint32_t> drawn(gui::ObjRenderer& renderer, float seconds)
    {
        renderer.update(seconds);
        Vorn::MemoryImage canvas;
        canvas.Create(1024, 768);
        canvas.Clear();
        Vorn::Graphics graphics(&canvas);
        renderer.draw(graphics);
        return {canvas.GetBits(), canvas.GetBits() + 1024 * 768};
    }

    // The box of the pixels that differ; empty when none do.
    static Box2<int> difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
    {
        Box2<int> box{1024, 768, 0, 0};
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (a[std::size_t(y * 1024 + x)] != b[std::size_t(y * 1024 + x)])
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box;
    }
};

TEST_F(ObjRendering, ALitLampsFlameBurnsOnItsFirePointAndStandsStillWhileTheLampIsOut)
{
    const auto lamp = desktop().game().find_material_obj_by_name("lamp");
    ASSERT_TRUE(lamp);
    auto* renderer = dynamic_cast<gui::ObjRenderer*>(desktop().renderer_of(lamp.get()).get());
    ASSERT_NE(renderer, nullptr);
    lamp->set_light_on(false);
    const std::vector<std::uint32_t> out = drawn(*renderer, 0);

    lamp->set_light_on(true);
    const std::vector<std::uint32_t> lit = drawn(*renderer, 0);
    const Box2<int> flame = difference(out, lit);
    ASSERT_LT(flame.left, flame.right) << "a flame is drawn";
    const Point2<float> at = renderer->drawer().image_point_to_screen({20, 34}) - Point2<float>{8, 14};
    const auto picture = desktop().image_cache().obj_image("lamp_fire.png");
    ASSERT_TRUE(picture);
    EXPECT_GE(flame.left, int(at.x));
    EXPECT_GE(flame.top, int(at.y));
    EXPECT_LE(flame.right, int(at.x) + picture->GetCelWidth() + 1);
    EXPECT_LE(flame.bottom, int(at.y) + picture->GetCelHeight() + 1);

    const std::vector<std::uint32_t> burning = drawn(*renderer, 0.125f);
    EXPECT_TRUE(burning != lit) << "the next frame a quarter of its half second later";
    lamp->set_light_on(false);
    EXPECT_TRUE(drawn(*renderer, 10) == out) << "no flame while out";
    lamp->set_light_on(true);
    EXPECT_TRUE(drawn(*renderer, 0) == burning) << "lit again, the flame goes on from where it stood";
}

// An object showing the clock's turn (four frames in one second, played
// once) as its own picture.
class OneShot : public logic::MaterialObj
{
public:
    std::vector<logic::PlacePosition> positions() const override { return {m_position}; }
    std::string type_presentation_name() const override { return "clock_turn_0.png"; }
};

TEST_F(ObjRendering, AnAnimationPlayedOnceIsReportedOnEveryUpdateFromItsEnd)
{
    const auto obj = std::make_shared<OneShot>();
    obj->set_position(logic::PlacePosition(0, 0, {300, 300}, 5, true));
    // Fitted to a frame of the picture, its junction point at (24, 62), as
    // the level's places are.
    const auto picture = desktop().image_cache().obj_image("clock_turn_0.png");
    ASSERT_TRUE(picture);
    picture->mNumRows = 4;
    const float w = float(picture->GetCelWidth()), h = float(picture->GetCelHeight());
    obj->position().image_quad().set_image_box({w, h}, {24 / w, 62 / h});
    gui::ObjRenderer renderer(&desktop(), obj);
    int reports = 0;
    logic::GamePacketClient client(&desktop().session().packets_sender());
    client.connect(55, [&](logic::GameAction& action) {
        const auto data = action.data<logic::GameActionData_Value<std::weak_ptr<logic::MaterialObj>>>();
        reports += data && data->value.lock() == obj;
    });
    // Its animation starts with the first frame drawn.
    drawn(renderer, 0);
    for (int i = 0; i < 7; ++i)
        drawn(renderer, 0.125f);
    EXPECT_EQ(reports, 0) << "still playing at 0.875 seconds";
    drawn(renderer, 0.25f);
    const int at_end = reports;
    EXPECT_EQ(at_end, 1) << "played at 1.125 seconds";
    for (int i = 0; i < 3; ++i)
        drawn(renderer, 0.125f);
    EXPECT_EQ(reports, at_end + 3) << "once more on every update while it stands at its end";
}

} // namespace
