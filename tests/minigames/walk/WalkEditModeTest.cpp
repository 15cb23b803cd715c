// The walk game's edit mode scripted with the mouse and keys: walls drawn by
// right clicks and their shared ends dragged together, a path made, points
// deleted with Delete held, and everything saved and read back.

#include "WalkFixture.h"

#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkEditor.h"
#include "minigames/walk/WalkEnemyPath.h"
#include "minigames/walk/WalkHero.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace vantr::walk;
using Point = vantr::math::Point2<float>;

namespace {

constexpr int kDelete = 46;

// The current folder, where "hero.txt" is written, for as long as it lives.
class InFolder
{
public:
    // The old folder is stored by the initialiser, before the body switches to the new one.
    explicit InFolder(const std::filesystem::path& folder) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // The destructor puts the folder back however the block is left, so a failure does not send
    // later tests' files elsewhere.
    ~InFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

class WalkEditModeTest : public WalkFixture
{
protected:
    WalkEditModeTest()
    {
        // The hero's start is set before start() so that the game takes it over. 2.0625 and 0.5
        // are exact in binary, so the text written to hero.txt has no rounding in it.
        settings->hero_start_position = {2.0625f, 300};
        settings->hero_start_angle = 0.5f;
        start();
        game->set_mode(Walk::edit);
    }

    // Press and release at the same place, so the click drags nothing.
    void click_left(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    // Both accessors go through the game each time they are called, so they stay right after a
    // second start().
    WalkEditor& editor() const { return game->editor(); }
    const std::vector<WallSegment>& walls() const { return game->collisions().segments(); }
};

TEST_F(WalkEditModeTest, WallsAreDrawnByRightClicksAndSharedEndsDragTogether)
{
    click_right(100, 100);
    EXPECT_TRUE(walls().empty()) << "the first click only sets the anchor";
    // The wall runs from the anchor to the click, and the click becomes the next anchor, which is
    // why the second wall starts at (300, 100).
    click_right(300, 100);
    click_right(302, 101);  // snaps to the anchor itself: no wall
    click_right(300, 300);
    ASSERT_EQ(walls().size(), 2u);
    EXPECT_EQ(walls()[0], (WallSegment{{100, 100}, {300, 100}, true}));
    EXPECT_EQ(walls()[1], (WallSegment{{300, 100}, {300, 300}, true}));
    EXPECT_TRUE(game->collisions().changed());

    game->set_opaque(false);
    EXPECT_FALSE(walls()[1].opaque) << "the wall at the anchor takes the flag";
    // The press is 2 to the right of the shared corner and 2 above it, and the drag keeps that
    // distance: a cursor at (320, 120) puts the corner at (318, 122).
    press(302, 98);
    cursor = {320, 120};
    // The ends follow the cursor during a tick, so one has to pass before the button is released.
    tick();
    release(320, 120);
    EXPECT_EQ(walls()[0].b, Point(318, 122));
    EXPECT_EQ(walls()[1].a, Point(318, 122));
    EXPECT_FALSE(walls()[0].opaque) << "picked up walls take the editor's flag";
    EXPECT_EQ(game->hero()->position(), settings->hero_start_position) << "held at its start while editing";
}

TEST_F(WalkEditModeTest, APathIsMadeByRightClicksAndItsPointsGoWithDeleteHeld)
{
    game->toggle_editor_mode();
    ASSERT_EQ(game->editor_mode(), 1);
    // In this mode a left click sets the anchor without making a path. The right click after it
    // makes one from both places.
    click_left(400, 400);
    click_right(500, 500);
    ASSERT_EQ(editor().paths().size(), 1u);
    const auto path = editor().paths()[0];
    ASSERT_EQ(path->points.size(), 2u) << "the anchor and the click";
    click_right(600, 400);
    click_right(602, 402);  // near its own point: that position again
    ASSERT_EQ(path->points.size(), 4u);
    EXPECT_EQ(path->points[3].pos, Point(600, 400));
    // The newest point is the selected one, and the rotations set below go to it.
    EXPECT_EQ(game->path_point_id().index, 3);

    game->set_point_rotations({{1.5f, 2}});
    game->set_path_circular(true);
    EXPECT_EQ(path->points[3].rotations, (std::vector<WalkEnemyPath::Rotation>{{1.5f, 2}}));
    EXPECT_TRUE(game->path_circular());

    // The last two points both lie at (600, 400), where the anchor is. Each tick with the key held
    // removes one of them, from 4 to 3 to 2, and the point at (500, 500) is too far away to go.
    keys.set_key_down(kDelete, true);
    tick();
    EXPECT_EQ(path->points.size(), 3u);
    tick(3);
    keys.set_key_down(kDelete, false);
    EXPECT_EQ(path->points.size(), 2u) << "until no point is near the anchor";
    EXPECT_EQ(game->path_point_id().path, nullptr) << "the selection past the path's end is cleared";
    EXPECT_TRUE(game->point_rotations().empty());

    game->set_mode(Walk::play);
    // The hero and one enemy.
    EXPECT_EQ(game->persons().size(), 2u) << "one enemy per edited path";
}

TEST_F(WalkEditModeTest, SavingWritesBothFilesAndTheHeroAndTheyReadBackEqual)
{
    click_right(100, 100);
    click_right(300, 100);
    click_right(300, 300);
    game->toggle_editor_mode();
    click_left(400, 400);
    click_right(500, 500);
    click_right(600, 400);
    game->set_path_circular(true);
    game->set_point_rotations({{-0.25f, 1}});
    // Walls and path are copied by value, since starting again below replaces the game they come
    // from.
    const std::vector<WallSegment> drawn = walls();
    const WalkEnemyPath made = *editor().paths()[0];

    const testsupport::TempDir current;
    {
        // hero.txt goes to the current folder, so that is switched for the two saves and restored
        // before the file is read.
        const InFolder in(current.path());
        game->save_obstacles();
        game->save_enemies_and_hero();
    }
    // Saving clears the marks that say there are unsaved edits.
    EXPECT_FALSE(game->collisions().changed());
    EXPECT_FALSE(editor().changed());
    EXPECT_EQ(testsupport::read_file(current.path() / "hero.txt"),
              "Hero\nposition = \"2.06250000;300.00000000\" angle = \"0.50000000\"\n");

    // The second start reads the files just saved, so what is compared below has been through the
    // disk.
    start();
    EXPECT_EQ(walls(), drawn);
    ASSERT_EQ(editor().paths().size(), 1u);
    EXPECT_EQ(*editor().paths()[0], made);
    EXPECT_EQ(game->persons().size(), 2u);
}

} // namespace
