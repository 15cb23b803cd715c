// The radio and pick-lock panels on the host screen, over doubles of the
// two games: buttons pressed and held through window message records.

#include "IdleMiniGame.h"
#include "support/MiniGameDriver.h"

#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/MiniGameTypeTable.h"
#include "minigames/common/PickLockPanelGame.h"
#include "gui/minigames/PickLockScreen.h"
#include "minigames/common/RadioPanelGame.h"
#include "gui/minigames/RadioScreen.h"
#include "gui/app/ScreenSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using testsupport::MiniGameDriver;
using testing::ElementsAre;
using namespace vantr::game::gui;
using Vector = vantr::math::Point3<float>;

namespace {

class RadioDouble : public hosttest::IdleMiniGame, public RadioPanelGame
{
public:
    int stage() const override { return current_stage; }
    float background_1_alpha() const override { return alpha; }
    void inc_wave_user_length() override { calls.push_back("length up"); }
    void dec_wave_user_length() override { calls.push_back("length down"); }
    void inc_wave_user_amplitude() override { calls.push_back("amplitude up"); }
    void dec_wave_user_amplitude() override { calls.push_back("amplitude down"); }
    void submit_wave_user() override { calls.push_back("submit"); }
    void transmitter_pressed() override { calls.push_back("key down"); }
    void transmitter_released() override { calls.push_back("key up"); }

    // The test sets this and the alpha by hand to play the game's part in moving from step to
    // step.
    int current_stage = 0;
    float alpha = 0;
    std::vector<std::string> calls;
};

// Side and up are fixed to the x and y axes and the normal starts on z, so each component of the
// normal shows how far one tilt has turned it.
class PickLockDouble : public hosttest::IdleMiniGame, public PickLockPanelGame
{
public:
    Vector plane_normal() const override { return normal; }
    void set_plane_normal(const Vector& value) override { normal = value; }
    Vector plane_side() const override { return {1, 0, 0}; }
    Vector plane_up() const override { return {0, 1, 0}; }

    Vector normal{0, 0, 1};
};

template <class Game>
class Panel : public testing::Test
{
protected:
    // Borrowed: the host owns the game, so this is good only from open() until the driver is
    // reset.
    Game* game = nullptr;
    std::unique_ptr<MiniGameDriver> driver;

    // The double is registered before the driver is built, because the host asks for its game
    // while the driver opens it. The factory notes the address before it gives the ownership away.
    void open(const std::string& type, const MiniGameDriver::Config& config = {})
    {
        set_minigame_double(type, [this](const MiniGameContext&) {
            auto made = std::make_unique<Game>();
            game = made.get();
            return made;
        });
        driver = std::make_unique<MiniGameDriver>(type, "host_demo", config);
    }
    void TearDown() override
    {
        // First the driver, and with it the game, then the factory, which captured this fixture
        // and must not outlive it.
        driver.reset();
        set_minigame_double("", {});
    }
    // The demo skin lays out no panel: each button gets a place of its own.
    static void place(vantr::lumora::Control& button, int x)
    {
        button.set_position({x, 600});
        button.set_dimensions({40, 40});
    }
    // Aims at the middle of the 40 by 40 square that place() gives, so the button must have been
    // placed first. It does not release, which lets a test hold several buttons.
    void press_on(const vantr::lumora::Control& button)
    {
        const auto at = button.absolute_position();
        driver->press(at.x + 20, at.y + 20);
    }
};

using RadioPanel = Panel<RadioDouble>;
using PickLockPanel = Panel<PickLockDouble>;

} // namespace

TEST_F(RadioPanel, TheKeyCountsByItsLookAtEachStep)
{
    open("radio");
    RadioScreen& panel = *driver->host().radio_panel();
    EXPECT_FALSE(panel.transmitter_key().is_visible());
    EXPECT_FALSE(panel.submit().is_visible()) << "the game changes over by itself";
    place(panel.wave_length_up(), 100);
    driver->click_button(panel.wave_length_up());

    game->current_stage = 1;
    // With the first step's controls faded out by this alpha, the button clicked a moment ago must
    // be gone.
    game->alpha = 40;
    driver->tick();
    EXPECT_FALSE(panel.wave_length_up().is_visible()) << "faded out while changing over";
    game->current_stage = 2;
    driver->tick();
    ASSERT_TRUE(panel.transmitter_key().is_visible());
    place(panel.transmitter_key(), 200);
    press_on(panel.transmitter_key());
    // Held over five ticks, the key must still be reported down only once, as the exact list at
    // the end shows.
    driver->tick(5);
    const auto at = panel.transmitter_key().absolute_position();
    driver->release(at.x + 20, at.y + 20);
    driver->tick(2);
    // Within one step the key goes down and up again: no sign.
    press_on(panel.transmitter_key());
    driver->release(at.x + 20, at.y + 20);
    driver->tick(2);
    // The list is exact and in order, so a sign from the quick second press would show up as an
    // extra entry.
    EXPECT_THAT(game->calls, ElementsAre("length up", "key down", "key up"));
}

TEST_F(PickLockPanel, WithoutTheDeveloperSwitchThePanelIsHiddenAndIdle)
{
    open("pick_lock");
    PickLockScreen& panel = *driver->host().pick_lock_panel();
    for (auto* button : {&panel.tilt_x_up(), &panel.tilt_x_down(), &panel.tilt_y_up(), &panel.tilt_y_down()})
        EXPECT_FALSE(button->is_visible());
    driver->tick(5);
    // A unit vector along z that is still exactly 1 there has not been tilted at all.
    EXPECT_EQ(game->normal.z, 1.0f);
}

TEST_F(PickLockPanel, TwoTiltsHeldTurnTowardsTheLaterAxisOnly)
{
    open("pick_lock", {{"debug/@cheating", "1"}});
    PickLockScreen& panel = *driver->host().pick_lock_panel();
    place(panel.tilt_x_up(), 100);
    place(panel.tilt_y_up(), 200);
    press_on(panel.tilt_x_up());
    press_on(panel.tilt_y_up());
    // Makes sure both buttons are really held; otherwise a lost first press would give the same
    // result as the rule under test.
    ASSERT_EQ(panel.tilt_x_up().image_state(), vantr::lumora::BasicButton::kSelected);
    ASSERT_EQ(panel.tilt_y_up().image_state(), vantr::lumora::BasicButton::kSelected);
    driver->tick();
    // One tick's length in seconds. With 20 ms, dt is 0.02 and the length about 0.9802, so the
    // normal becomes roughly (0, 0.0204, 0.9998).
    const float dt = static_cast<float>(driver->system().tick_ms()) / 1000.0f;
    // (0, 0, 1) + ((0, 1, 0) - (0, 0, 1)) dt, made unit length.
    const float length = std::sqrt(dt * dt + (1 - dt) * (1 - dt));
    // Exactly zero: the x tilt, though held, must add nothing, not merely a small share.
    EXPECT_EQ(game->normal.x, 0.0f);
    EXPECT_FLOAT_EQ(game->normal.y, dt / length);
    EXPECT_FLOAT_EQ(game->normal.z, (1 - dt) / length);
}
