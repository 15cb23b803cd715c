// The demo pick lock "pick_lock_1" played in its host through window
// messages. The keyhole is at (512, 400); the key (200 pixels long) starts
// pointing up (4.712389 radians) pushed in by 60. Iteration 0 turns it to
// 4.2 and pushes it 20 further, iteration 1 turns it to 5.2 and pushes 25
// further. A pointer held at distance r from the keyhole sets the depth to
// (grip distance + 60) - r, so the key is caught 120 pixels out and pushed
// by bringing the pointer nearer.

#include "support/MiniGameDriver.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"

#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockDoorHandle.h"
#include "minigames/pick_lock/PickLockKey.h"
#include "minigames/pick_lock/PickLockSettings.h"

#include "core/SingleSession.h"
#include "framework/raster/TriangleFillerTable.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/PickLockScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "lumora/XmlAttributesReader.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using testing::ElementsAre;
using testsupport::MiniGameDriver;
using vantr::pick_lock::PickLock;
using vantr::pick_lock::PickLockDoorHandle;
using vantr::pick_lock::PickLockKey;

namespace {

constexpr double kKeyholeX = 512;
constexpr double kKeyholeY = 400;
constexpr double kUp = 4.712389;
constexpr double kGrip = 120;

class PickLockPlay : public testing::Test
{
protected:
    // From before the host is built.
    const testsupport::ProcessLog log;
    std::unique_ptr<MiniGameDriver> driver;
    std::vector<int> actions;
    PickLock* game = nullptr;
    double angle = kUp;
    double distance = kGrip;

    void SetUp() override
    {
        Vorn::FillTriangleTable();
        driver = std::make_unique<MiniGameDriver>("pick_lock", "pick_lock_1");
        for (int id = 46; id <= 51; ++id)
            driver->session().packets_sender().subscribe(
                id, [this](vantr::game::logic::GameAction& action) { actions.push_back(action.id); });
        game = &driver->game_as<PickLock>();
        driver->settle();
    }

    PickLockKey& key() const { return *game->key(); }
    PickLockDoorHandle& handle() const { return *game->door_handle(); }

    int x() const { return int(std::lround(kKeyholeX + std::cos(angle) * distance)); }
    int y() const { return int(std::lround(kKeyholeY + std::sin(angle) * distance)); }

    void catch_key()
    {
        driver->move(x(), y());
        driver->press(x(), y());
        driver->tick();
        ASSERT_EQ(key().state(), PickLockKey::held);
    }
    // The pointer stepped round the keyhole towards `target` until the key
    // takes the next action (or `done` holds).
    void turn_to(double target)
    {
        const double step = target > angle ? 0.02 : -0.02;
        const auto action = key().action();
        while (key().action() == action && std::fabs(angle - target) > 0.01) {
            angle += step;
            driver->move(x(), y());
            driver->tick();
        }
    }
    // The pointer brought nearer the keyhole by single pixels until the key's
    // action changes.
    void push_to(double target_distance)
    {
        const auto action = key().action();
        while (key().action() == action && distance > target_distance) {
            distance -= 1;
            driver->move(x(), y());
            driver->tick();
        }
    }
    void wait_for_handle()
    {
        ASSERT_TRUE(driver->tick_until([this] { return !handle().is_busy(); }, 2000));
    }
};

} // namespace

TEST_F(PickLockPlay, TheKeyTurnedAndPushedThroughEachIterationOpensTheLock)
{
    catch_key();
    EXPECT_EQ(game->cursor(), 2) << "the key is held";

    turn_to(4.2);
    EXPECT_EQ(key().action(), PickLockKey::Action::action_pushing);
    EXPECT_NEAR(key().angle(), 4.2, 0.05);
    EXPECT_EQ(handle().clicks(), 1u);
    wait_for_handle();
    push_to(100);
    EXPECT_EQ(key().iteration(), 1u);
    EXPECT_NEAR(key().depth(), 80, 3);
    wait_for_handle();

    turn_to(5.2);
    EXPECT_EQ(key().action(), PickLockKey::Action::action_pushing);
    wait_for_handle();
    push_to(75);
    EXPECT_EQ(key().iteration(), 2u);
    EXPECT_EQ(handle().clicks(), 4u);
    EXPECT_FALSE(game->is_complete()) << "until the last click has run";
    wait_for_handle();
    EXPECT_TRUE(game->is_complete());
    // Each success: the new action's hint, then the click's end.
    EXPECT_THAT(actions, ElementsAre(47, 50, 46, 50, 47, 50, 46, 50));
    EXPECT_EQ(handle().current_frame(), 10) << "the handle's last base frame";
    EXPECT_EQ(log.count("EXPECT: "), 0u) << log.added();
}

TEST_F(PickLockPlay, AFoulInTheLastIterationSendsTheKeyBackToTheFirst)
{
    catch_key();
    turn_to(4.2);
    push_to(100);
    turn_to(5.2);
    ASSERT_EQ(key().action(), PickLockKey::Action::action_pushing);
    // Turned past the foul threshold while it should be pushed.
    angle -= 0.35;
    driver->move(x(), y());
    driver->tick();
    EXPECT_EQ(key().state(), PickLockKey::returning);
    EXPECT_EQ(handle().state(), PickLockDoorHandle::foul_movement);
    EXPECT_EQ(handle().clicks(), 0u);
    actions.clear();
    ASSERT_TRUE(driver->tick_until([this] { return key().state() == PickLockKey::idle; }, 2000));
    EXPECT_THAT(actions, ElementsAre(46, 51));
    EXPECT_EQ(key().iteration(), 0u);
    EXPECT_EQ(key().action(), PickLockKey::Action::action_rotation);
    EXPECT_NEAR(key().angle(), kUp, 1e-5);
    EXPECT_FLOAT_EQ(key().depth(), 60);
    EXPECT_EQ(handle().current_frame(), 2) << "back on the first base frame";
}

TEST_F(PickLockPlay, StrayingIntoTheWarningZoneWigglesTheHandleAndReportsTheAction)
{
    catch_key();
    // Drawn out by 15 while turning: between the depth warning (10) and foul (20).
    distance = kGrip + 15;
    driver->move(x(), y());
    driver->tick();
    EXPECT_TRUE(key().in_warning_zone());
    EXPECT_EQ(handle().state(), PickLockDoorHandle::warning_click);
    int lowest = handle().current_frame();
    ASSERT_TRUE(driver->tick_until([&] {
        lowest = std::min(lowest, handle().current_frame());
        return !handle().is_busy();
    }, 2000));
    EXPECT_EQ(lowest, 0) << "with no click yet the wiggle reaches frame 0";
    EXPECT_EQ(handle().current_frame(), 2);
    EXPECT_THAT(actions, ElementsAre(49));

    distance = kGrip;
    turn_to(4.2);
    ASSERT_EQ(key().action(), PickLockKey::Action::action_pushing);
    wait_for_handle();
    actions.clear();
    // Turned 0.2 off while pushing: between the angle warning (0.15) and foul (0.3).
    angle += 0.2;
    driver->move(x(), y());
    driver->tick();
    EXPECT_EQ(handle().state(), PickLockDoorHandle::warning_click);
    distance = kGrip;
    angle -= 0.2;
    driver->move(x(), y());
    wait_for_handle();
    EXPECT_THAT(actions, ElementsAre(48));
    EXPECT_EQ(key().state(), PickLockKey::held) << "a warning is no foul";
}

TEST_F(PickLockPlay, ASuccessCutsAWarningShortAndItsEndIsNeverReported)
{
    catch_key();
    distance = kGrip + 15;
    driver->move(x(), y());
    driver->tick();
    ASSERT_EQ(handle().state(), PickLockDoorHandle::warning_click);
    // Straight to the target angle at the right depth.
    distance = kGrip;
    angle = 4.2;
    driver->move(x(), y());
    driver->tick();
    EXPECT_EQ(handle().state(), PickLockDoorHandle::success_click);
    EXPECT_EQ(handle().clicks(), 1u);
    wait_for_handle();
    EXPECT_EQ(handle().current_frame(), 4) << "one success click past the first base frame";
    EXPECT_THAT(actions, ElementsAre(47, 50));
}

// A game of the test's own beside the demo host, on the demo pictures.
TEST_F(PickLockPlay, WithoutIterationsTheLockIsOpenAtOnceAndTheKeyStaysPut)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"),
                            R"(<mini_games><pl graphics_dir="data/Gui/MiniGames/pick_lock" keyhole_pos="512;400"
                                 key_angle_initial="4.712389" key_depth_initial="60" key_catch_dist="24"
                                 key_angle_interval="3.5;5.9"><action_hint><text font_id="FONT_sans16"/></action_hint>
                                 </pl></mini_games>)");
    vantr::lumora::XmlAttributesReader map;
    ASSERT_TRUE(map.load(dir.file("mini_games.xml")));
    vantr::math::Point2<int> cursor{x(), y()};
    PickLock own;
    own.init(std::make_shared<vantr::pick_lock::PickLockSettings>(
        map, "pl", [&cursor] { return cursor; }, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(own.is_complete());
    own.on_select_press();
    cursor = {x() - 40, y()};
    own.update(0.1f);
    EXPECT_NEAR(own.key()->angle(), kUp, 1e-5);
    EXPECT_FLOAT_EQ(own.key()->depth(), 60);
    EXPECT_EQ(own.cursor(), 0) << "nothing to catch";
}

// A key set out of the lock, at a negative depth, shows longer than its
// picture: said at every drawing.
TEST_F(PickLockPlay, AKeyStartingOutOfTheLockIsDrawnLongerThanItsPictureAndSaysSo)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"),
                            R"(<mini_games><pl graphics_dir="data/Gui/MiniGames/pick_lock" keyhole_pos="512;400"
                                 key_angle_initial="4.712389" key_depth_initial="-60" key_catch_dist="24"
                                 key_angle_interval="3.5;5.9"><action_hint><text font_id="FONT_sans16"/></action_hint>
                                 </pl></mini_games>)");
    vantr::lumora::XmlAttributesReader map;
    ASSERT_TRUE(map.load(dir.file("mini_games.xml")));
    PickLock own;
    own.init(std::make_shared<vantr::pick_lock::PickLockSettings>(
        map, "pl", [] { return vantr::math::Point2<int>{0, 0}; }, nullptr, nullptr, nullptr, nullptr));
    Vorn::MemoryImage canvas;
    canvas.Create(1024, 768);
    Vorn::Graphics graphics(&canvas);
    const testsupport::ProcessLog drawing;
    own.draw(&graphics);
    own.draw(&graphics);
    EXPECT_EQ(drawing.count("EXPECT: s.length() <= image_length"), 2u) << drawing.added();
}

TEST_F(PickLockPlay, PressesAwayFromTheKeyOrWithTheRightButtonCatchNothing)
{
    driver->move(600, 300);
    driver->press(600, 300);
    driver->tick();
    EXPECT_EQ(key().state(), PickLockKey::idle);
    driver->release(600, 300);
    driver->right_press(x(), y());
    driver->tick();
    EXPECT_EQ(key().state(), PickLockKey::idle);
    driver->move(x(), y());
    driver->tick();
    EXPECT_EQ(game->cursor(), 1) << "over the key the hand shows it can be caught";
}

// With the developer switch the lock plane, its axes and the key's marks are
// drawn, and the panel's held tilt button turns the lock's front.
TEST(PickLockDeveloper, TheTiltButtonTurnsTheLockFrontWhileTheGameDraws)
{
    Vorn::FillTriangleTable();
    MiniGameDriver driver("pick_lock", "pick_lock_1", {{"debug/@cheating", "1"}});
    driver.settle();
    auto& game = driver.game_as<PickLock>();
    const vantr::math::Float3 before = game.plane_normal();
    const vantr::math::Float3 side = game.plane_side();
    const auto& button = driver.host().pick_lock_panel()->tilt_x_up();
    ASSERT_TRUE(button.is_visible());
    const auto at = button.absolute_position();
    const auto size = button.dimensions();
    driver.press(at.x + size.width / 2, at.y + size.height / 2);
    driver.tick(10);
    const vantr::math::Float3 after = game.plane_normal();
    EXPECT_GT(vantr::math::dot3(after, side), vantr::math::dot3(before, side));
    EXPECT_NEAR(vantr::math::length3(after), 1, 1e-5);
    EXPECT_FALSE(game.is_complete());
}
