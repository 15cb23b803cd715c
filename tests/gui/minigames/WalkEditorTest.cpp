// The walk editor panel on the host: the text form of a path point's turns
// and its parsing, and what the panel shows and applies in each mode, over
// a double of the walk game opened by the developer's F4.

#include "IdleMiniGame.h"
#include "support/MiniGameDriver.h"

#include "gui/minigames/MiniGameScreen.h"
#include "gui/minigames/MiniGameTypeTable.h"
#include "gui/minigames/WalkEditor.h"
#include "minigames/common/WalkHostGame.h"
#include "lumora/gui/EditBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::MiniGameDriver;
using namespace vantr::game::gui;
using Turns = std::vector<WalkHostGame::Turn>;

namespace {

// Checks the walk editor in two parts: the static conversion between turns and text, which needs
// no host, and the panel itself, which F4 opens over a WalkDouble. The double keeps the mode,
// selection, turns and flags as plain fields. A test changes them, ticks so that the panel picks
// them up, and reads the controls; in the other direction it fills the text box and calls apply()
// to see what reaches the game.
constexpr int kF4 = 0x73;

TEST(WalkEditorTurns, TextsParseIntoTurns)
{
    struct Case
    {
        const char* text;
        Turns turns;
    };
    // A pair needs a "(" and a later ";", while a missing ")" does no harm. In "(1 2),(3;4)" the
    // first pair starts at 1 and takes the next ";", the one after 3, so it reads 4 as its second
    // number and gives {1, 4}. In "(1;2),(5 6)" no ";" follows the 5, so that pair is dropped.
    const Case cases[] = {
        {"(1.5; 2),(-3;0.25),", {{1.5f, 2.0f}, {-3.0f, 0.25f}}},
        {"", {}},
        {"no turns at all", {}},
        {"x (1;2) y (3;4) z", {{1, 2}, {3, 4}}},
        // Without its own ";" a pair reads the next one in the text.
        {"(1 2),(3;4)", {{1, 4}, {3, 4}}},
        {"(1;2),(5 6)", {{1, 2}}},
        {"(7;8", {{7, 8}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkEditor::parse_turns(c.text), c.turns) << c.text;
    const Turns turns{{0.5f, 2.0f}, {-1.25f, 10.0f}};
    EXPECT_EQ(WalkEditor::turns_text(turns), "(0.5; 2),(-1.25; 10),");
    // These values are exact both as floats and in short decimal text, so the round trip can be
    // compared for equality.
    EXPECT_EQ(WalkEditor::parse_turns(WalkEditor::turns_text(turns)), turns);
}

class WalkDouble : public hosttest::IdleMiniGame, public WalkHostGame
{
public:
    int mode() const override { return game_mode; }
    void set_mode(int value) override { game_mode = value; }
    // Switches between 0, the walls, and 1, the paths.
    void toggle_editor_mode() override { editor = 1 - editor; }
    void save_obstacles() override {}
    void save_enemies_and_hero() override {}
    int editor_mode() const override { return editor; }
    bool opaque() const override { return is_opaque; }
    void set_opaque(bool value) override { is_opaque = value; }
    // The address of path_alive only serves as the identity of a path. A null one means that the
    // path is gone, and another point number makes it a different selection.
    PointId path_point_id() const override { return {path_alive ? &path_alive : nullptr, point}; }
    Turns point_rotations() const override { return turns; }
    bool path_circular() const override { return circular; }
    void set_point_rotations(const Turns& value) override { turns = value; }
    void set_path_circular(bool value) override { circular = value; }

    int game_mode = 0;
    int editor = 0;
    bool is_opaque = false;
    bool path_alive = true;
    int point = 0;
    Turns turns;
    bool circular = false;
};

class WalkEditorPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        set_minigame_double("walk", [this](const MiniGameContext&) {
            auto made = std::make_unique<WalkDouble>();
            game = made.get();
            return made;
        });
        driver = std::make_unique<MiniGameDriver>("walk", "host_demo", MiniGameDriver::Config{{"debug/@cheating", "1"}});
    }
    void TearDown() override
    {
        driver.reset();
        set_minigame_double("", {});
    }

    WalkDouble* game = nullptr;
    std::unique_ptr<MiniGameDriver> driver;
};

} // namespace

TEST_F(WalkEditorPanel, ThePanelFollowsTheEditorsModesAndSelection)
{
    EXPECT_EQ(driver->host().walk_editor(), nullptr) << "made on the first F4";
    driver->key(kF4);
    // The panel exists only after the first F4. The same reference is used through all the later
    // toggles, so the host has to keep the panel and not make a new one.
    WalkEditor& panel = *driver->host().walk_editor();
    EXPECT_EQ(game->game_mode, 1);
    driver->key(kF4);
    driver->tick();
    EXPECT_EQ(game->game_mode, 0);
    EXPECT_FALSE(panel.flag_button().is_visible());

    driver->key(kF4);
    game->is_opaque = true;
    driver->tick();
    EXPECT_FALSE(panel.flag_button().is_visible()) << "walls mode shows the flag only after the paths mode";
    EXPECT_TRUE(panel.flag_button().is_checked()) << "the opaque flag is shown every tick";

    game->editor = 1;
    game->turns = {{0.5f, 2.0f}};
    game->circular = true;
    // A new point number changes the id, so the panel sees a new selection and loads its turns.
    game->point = 3;
    driver->tick();
    EXPECT_TRUE(panel.flag_button().is_visible());
    EXPECT_EQ(panel.turns_box().text(), L"(0.5; 2),");
    EXPECT_TRUE(panel.flag_button().is_checked());

    // No comma after the last pair: the parser accepts the text with or without it.
    panel.turns_box().set_text(L"(1; 4),(2; 8)");
    panel.apply();
    EXPECT_EQ(game->turns, (Turns{{1, 4}, {2, 8}}));

    // The double still holds its turns and circular stays true, so the empty box and the cleared
    // flag can come only from the null path id.
    game->path_alive = false;
    driver->tick();
    EXPECT_EQ(panel.turns_box().text(), L"") << "a deleted path shows nothing";
    EXPECT_FALSE(panel.flag_button().is_checked());
    panel.turns_box().set_text(L"(9; 9)");
    panel.apply();
    EXPECT_EQ(game->turns, (Turns{{1, 4}, {2, 8}})) << "and applies nothing";

    driver->key(kF4);
    driver->tick();
    EXPECT_EQ(game->game_mode, 0);
    EXPECT_FALSE(panel.flag_button().is_visible());
}
