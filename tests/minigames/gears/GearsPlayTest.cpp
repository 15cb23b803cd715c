// The demo gears game "gears_1" played in its host through window messages.
// Its start gear (16 teeth) turns on axis 0 at 1.2 radians a second; the
// large spare (20 teeth) on axis 1 and a small one (12) on axis 2 join it to
// the finish gear (16) on axis 3. The spares lie in a column at x 920: the
// large one at y 165, the medium at 323, the two small ones at 480 and 638.

#include "support/MiniGameDriver.h"

#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "lumora/ConfigDocument.h"
#include "minigames/gears/Gear.h"
#include "minigames/gears/Gears.h"
#include "minigames/gears/GearsSettings.h"
#include "support/TempDir.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using testsupport::MiniGameDriver;
using vantr::gears::Gear;
using vantr::gears::Gears;
using vantr::gears::GearsSettings;
using Point = vantr::math::Point2<int>;

namespace {

constexpr int kKeyC = 0x43;
constexpr int kKeyE = 0x45;
constexpr int kKeyS = 0x53;
constexpr float kTwoPi = 6.2831855f;

const Point kLarge{920, 165};
const Point kMedium{920, 323};
const Point kSmall{920, 480};
const Point kOtherSmall{920, 638};
const Point kAxis[] = {{170, 560}, {228, 460}, {330, 442}, {389, 372}, {262, 558}, {152, 433}, {560, 200}, {640, 600}};

// Picks up what lies at `from` and drops it at `to`; then waits for the
// slide onto an axis, if any, to end.
void drag(MiniGameDriver& driver, Point from, Point to)
{
    driver.press(from.x, from.y);
    driver.tick();
    driver.move(to.x, to.y);
    driver.tick();
    driver.release(to.x, to.y);
    driver.tick(100);
}

// The turn from one angle to the next, taken the short way round.
float turned(float from, float to)
{
    float d = std::fmod(to - from, kTwoPi);
    if (d > kTwoPi / 2)
        d -= kTwoPi;
    if (d < -kTwoPi / 2)
        d += kTwoPi;
    return d;
}

// The game's own cursors on, as a player switches them on in the options;
// off again afterwards.
struct CustomCursors
{
    explicit CustomCursors(MiniGameDriver& driver) : cursors(driver.system().cursor_manager())
    {
        vantr::lumora::user_config().set_bool("screen/@custom_cursors", true);
        cursors.set_enabled(true);
    }
    ~CustomCursors() { vantr::lumora::user_config().load(""); }
    vantr::game::CursorManager& cursors;
};

} // namespace

TEST(GearsPlay, TheSolutionChainCompletesTheGameAndItsLastDropGivesBackThePointer)
{
    MiniGameDriver driver("gears", "gears_1");
    const CustomCursors custom(driver);
    auto& game = driver.game_as<Gears>();
    drag(driver, kLarge, kAxis[1]);
    ASSERT_NE(game.gear_on_axis(1), nullptr);
    EXPECT_TRUE(game.gear_on_axis(1)->is_attached());
    EXPECT_FALSE(game.is_complete());
    // Complete as soon as the last gear is given its axis, still sliding on.
    driver.press(kSmall.x, kSmall.y);
    driver.tick();
    driver.move(kAxis[2].x, kAxis[2].y);
    driver.tick();
    EXPECT_EQ(custom.cursors.type(), 12) << "the dragging cursor while the gear is held";
    driver.release(kAxis[2].x, kAxis[2].y);
    ASSERT_NE(game.gear_on_axis(2), nullptr);
    EXPECT_TRUE(game.gear_on_axis(2)->is_attaching());
    EXPECT_TRUE(game.is_complete());
    driver.tick(2);
    EXPECT_NE(dynamic_cast<vantr::game::gui::MiniGameCompleteScreen*>(driver.top()), nullptr);
    EXPECT_EQ(custom.cursors.type(), 0) << "the game's own pointer over the notice";
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_THAT(driver.events(), testing::ElementsAre("complete", "leave"));
}

TEST(GearsPlay, TheChainTurnsEachGearAtItsRatioOnceEngaged)
{
    MiniGameDriver driver("gears", "gears_1", {{"debug/@disable_auto_mission_complete", "1"}});
    auto& game = driver.game_as<Gears>();
    drag(driver, kLarge, kAxis[1]);
    drag(driver, kSmall, kAxis[2]);
    ASSERT_TRUE(game.is_complete());
    driver.tick(200);  // every tooth has met its gap
    // Each mesh turns the other way at the ratio of the teeth: 16 -> 20 ->
    // 12 -> 16.
    const float speed = 1.2f;
    const struct
    {
        int axis;
        float ratio;
    } chain[] = {{0, 1.0f}, {1, -16.0f / 20.0f}, {2, 16.0f / 12.0f}, {3, -1.0f}};
    float before[4];
    for (const auto& link : chain)
        before[link.axis] = game.gear_on_axis(link.axis)->angle();
    const float start_time = game.play_time();
    driver.tick(25);
    const float seconds = game.play_time() - start_time;
    for (const auto& link : chain)
    {
        EXPECT_NEAR(turned(before[link.axis], game.gear_on_axis(link.axis)->angle()), speed * link.ratio * seconds,
                    1e-3f)
            << "axis " << link.axis;
        EXPECT_EQ(game.is_driven(*game.gear_on_axis(link.axis)), true) << "axis " << link.axis;
    }
}

TEST(GearsPlay, DropsThatCloseALoopOrOverlapAreRefused)
{
    MiniGameDriver driver("gears", "gears_1");
    auto& game = driver.game_as<Gears>();
    // The start gear stays where it is.
    drag(driver, kAxis[0], {600, 700});
    EXPECT_TRUE(game.gear_on_axis(0)->is_attached());
    EXPECT_FALSE(game.gear_on_axis(0)->is_caught());

    drag(driver, kLarge, kAxis[1]);
    ASSERT_NE(game.gear_on_axis(1), nullptr);
    const struct
    {
        const char* why;
        Point gear;
        int axis;
        bool taken;
    } drops[] = {
        {"meshes with the start gear and the one on axis 1, already linked", kSmall, 4, false},
        {"nearer the large gear on axis 1 than their meshing distance", kOtherSmall, 5, false},
        {"alone on a free axis", kMedium, 6, true},
    };
    for (const auto& drop : drops)
    {
        drag(driver, drop.gear, kAxis[drop.axis]);
        EXPECT_EQ(game.gear_on_axis(drop.axis) != nullptr, drop.taken) << drop.why;
        const auto gear = game.gear_under_cursor();
        ASSERT_NE(gear, nullptr) << drop.why;
        EXPECT_EQ(gear->is_free(), !drop.taken) << drop.why;
        EXPECT_NEAR(gear->position().x, static_cast<float>(kAxis[drop.axis].x), 1.0f) << drop.why;
    }
    EXPECT_FALSE(game.is_complete());
}

TEST(GearsPlay, PickingAnAttachedGearLiftsItOffItsAxis)
{
    MiniGameDriver driver("gears", "gears_1");
    auto& game = driver.game_as<Gears>();
    drag(driver, kLarge, kAxis[1]);
    const auto gear = game.gear_on_axis(1);
    ASSERT_NE(gear, nullptr);
    driver.press(kAxis[1].x, kAxis[1].y);
    driver.tick(100);
    EXPECT_EQ(game.gear_on_axis(1), nullptr);
    EXPECT_TRUE(gear->is_free());
    EXPECT_TRUE(gear->is_caught());
    // Lifted by the opposite of the free shadow's offset (10; 12), faded
    // to the least opacity over the axis it left.
    EXPECT_NEAR(gear->position().x, static_cast<float>(kAxis[1].x) - 10.0f, 0.01f);
    EXPECT_NEAR(gear->position().y, static_cast<float>(kAxis[1].y) - 12.0f, 0.01f);
    EXPECT_LT(gear->alpha(), 255.0f);
    driver.move(700, 650);
    driver.tick();
    driver.release(700, 650);
    driver.tick();
    EXPECT_FALSE(gear->is_caught());
    EXPECT_TRUE(gear->is_free());
}

TEST(GearsPlay, EditModeMovesTheAxesWithTheGearsAndWritesThem)
{
    MiniGameDriver driver("gears", "gears_1", {{"debug/@cheating", "1"}});
    auto& game = driver.game_as<Gears>();
    driver.key(kKeyE);
    EXPECT_EQ(game.mode(), Gears::kEdit);
    // Picking up a gear drops every free axis; the finish axis moves into a
    // freed place. Dropping it where it cannot attach makes an axis there.
    drag(driver, kLarge, {600, 400});
    EXPECT_EQ(game.axis_count(), 3);
    EXPECT_EQ(game.finish_axis(), 1);
    EXPECT_NE(game.gear_on_axis(2), nullptr);
    driver.key(kKeyS);
    const std::string expected = "<points\n"
                                 "  point0 = \"170; 560\"\n"
                                 "  point1 = \"389; 372\"\n"
                                 "  point2 = \"600; 400.296\"\n"
                                 "/>\n"
                                 "\n"
                                 "<ends>\n"
                                 "  <start point=\"0\" gear=\"1\" speed = \"1.2\"/>\n"
                                 "  <finish point=\"1\" gear=\"1\"/>\n"
                                 "</ends>\n";
    EXPECT_EQ(testsupport::read_file("gears_points.xml"), expected);
    driver.key(kKeyC);
    driver.tick();
    EXPECT_TRUE(driver.confirm_completion());
}

// However hard a gear brakes as it slides onto its axis, and however
// little it speeds up (not at all included), it lands within a few ticks:
// it neither slides to and fro nor crawls on for ever. The start speed is
// twelve ticks of a braking of 1, so that braking steps can add up to it
// and leave a float residue of speed.
TEST(GearsPlay, AGearLandsOnItsAxisWhateverItsBrakingAndAcceleration)
{
    MiniGameDriver driver("gears", "gears_1");
    testsupport::TempDir folder;
    const std::string demo = testsupport::read_file("data/logic/levels/mini_games.xml");
    const std::string motion = R"(initial_speed="0.5" speed_max="4" acceleration="12" back_acceleration="16")";
    ASSERT_NE(demo.find(motion), std::string::npos);
    constexpr float kTick = 0.033f;
    for (const char* b : {"0.75", "1", "1.5", "4", "16", "160", "400", "1600", "4000", "16000"})
        for (const char* a : {"0", "1", "12", "120", "1200"})
        {
            std::string catalogue = demo;
            catalogue.replace(catalogue.find(motion), motion.size(),
                              std::string(R"(initial_speed="0.396" speed_max="4" acceleration=")") + a +
                                  R"(" back_acceleration=")" + b + "\"");
            const std::string path = folder.file("mini_games.xml");
            testsupport::write_file(path, catalogue);
            Point cursor = kLarge;
            Gears game;
            game.init(std::make_shared<GearsSettings>(path, "gears_1", [&cursor] { return cursor; }, nullptr));
            game.on_select_press();
            game.on_update(kTick);
            cursor = kAxis[1];
            game.on_update(kTick);
            game.on_select_release();
            const auto gear = game.gear_on_axis(1);
            ASSERT_NE(gear, nullptr) << "braking " << b << ", acceleration " << a;
            int ticks = 0;
            while (!gear->is_attached() && ticks < 100)
            {
                game.on_update(kTick);
                ++ticks;
            }
            EXPECT_TRUE(gear->is_attached())
                << "braking " << b << ", acceleration " << a << ": still sliding after " << ticks << " ticks";
            EXPECT_NEAR(gear->position().x, static_cast<float>(kAxis[1].x), 0.01f) << b << ", " << a;
        }
}

TEST(GearsSettingsReader, MissingFileAndEndsOutOfRangeFailClearly)
{
    testsupport::TempDir folder;
    const std::string entry = R"(<gears><tooth h="8" l0="10" d="8"/><gear0 image="g" n="12" num="1"/></gears>
        <points point0="0;0" point1="100;0"/>)";
    const struct
    {
        const char* ends;
        const char* message;
    } cases[] = {
        {R"(<ends><start point="2" gear="0"/><finish point="1" gear="0"/></ends>)", "start or finish axis"},
        {R"(<ends><start point="0" gear="0"/><finish point="1" gear="1"/></ends>)", "start or finish gear"},
        {R"(<gears><gear1 image="flat" n="0" num="1"/></gears>
            <ends><start point="0" gear="0"/><finish point="1" gear="0"/></ends>)", "gear \"flat\" has no teeth"},
        {R"(<gears><gear1 image="many" n="8" num="4000000000"/></gears>
            <ends><start point="0" gear="0"/><finish point="1" gear="0"/></ends>)", "\"many\" asks for more than 1000"},
    };
    for (const auto& c : cases)
    {
        const std::string path = folder.file("mini_games.xml");
        testsupport::write_file(path, "<mini_games><g1>" + entry + c.ends + "</g1></mini_games>");
        try
        {
            GearsSettings settings(path, "g1", {}, {});
            ADD_FAILURE() << c.message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
            EXPECT_THAT(e.what(), testing::HasSubstr("g1"));
        }
    }
    const std::string missing = folder.file("none.xml");
    try
    {
        GearsSettings settings(missing, "g1", {}, {});
        ADD_FAILURE() << "no file";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "Coldnot load: " + missing);
    }
}

TEST(GearsPlay, PictureHitTestAndToothGeometryTurnAlike)
{
    MiniGameDriver driver("gears", "gears_1");
    auto& game = driver.game_as<Gears>();
    // The large spare: 20 teeth of root radius 57.3 and height 8, each
    // 10 / 57.3 radians wide, then a gap of 8 / 57.3.
    const auto gear = game.gears()[2];
    ASSERT_EQ(gear->teeth(), 20);
    const float root = 20 * 18 / kTwoPi;
    const float tooth = 10 / root;
    const float gap = 8 / root;
    Vorn::MemoryImage screen;
    screen.Create(1024, 768);
    screen.Clear();
    for (const float angle : {0.0f, 0.7f, 2.0f})
    {
        gear->set_angle(angle);
        screen.Clear();
        Vorn::Graphics g(&screen);
        gear->draw_body(g);
        const uint32_t* bits = screen.GetBits();
        for (int i = 0; i < 20; ++i)
            for (const auto& [offset, solid] : {std::pair{tooth / 2, true}, std::pair{tooth + gap / 2, false}})
            {
                const float a = angle + static_cast<float>(i) * (tooth + gap) + offset;
                const vantr::math::Point2<float> p =
                    gear->position() + vantr::math::Point2<float>{std::cos(a), std::sin(a)} * (root + 4);
                EXPECT_EQ(gear->contains(p), solid) << "angle " << angle << ", tooth " << i;
                const uint32_t alpha = bits[static_cast<int>(p.y) * 1024 + static_cast<int>(p.x)] >> 24;
                EXPECT_EQ(alpha > 128, solid) << "angle " << angle << ", tooth " << i;
            }
    }
}
