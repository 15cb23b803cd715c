/*
 * Checks two pure rules for the pointer: which cursor a described scene asks for, and how opaque
 * the pointer stays while a meter fills. No level is started.
 */
#include "gui/level/DesktopCursor.h"

#include <gtest/gtest.h>

using vantr::game::gui::DesktopCursor;

TEST(DesktopCursorTest, WantedCursorFollowsTheLogicUnlessAFoulBlocksTheScene)
{
    struct Case
    {
        bool accepts;
        int logic_cursor;
        float now;
        float last_hit;
        bool ghost_alive;
        int wanted;
    };
    const float never = -std::numeric_limits<float>::infinity();
    // The kick lasts half a second, end included: 10.0 - 9.5 is still inside, 10.0 - 9.49 is past
    // it.
    const Case cases[] = {
        {true, 5, 10.0f, never, false, 5},
        {true, 0, 10.0f, 9.9f, true, 0},  // a scene taking clicks ignores the ghosts
        {false, 5, 10.0f, 9.5f, false, DesktopCursor::kGhostInside},  // within the kick, no ghost left
        {false, 5, 10.0f, 9.49f, true, DesktopCursor::kGhostOutside},
        {false, 5, 10.0f, never, false, DesktopCursor::kNone},  // blots: no override
    };
    for (const Case& c : cases) {
        DesktopCursor::Scene scene;
        scene.accepts_clicks = c.accepts;
        scene.logic_cursor = c.logic_cursor;
        scene.play_time = c.now;
        scene.last_ghost_hit = c.last_hit;
        scene.ghost_alive = c.ghost_alive;
        EXPECT_EQ(DesktopCursor::wanted(scene), c.wanted) << c.accepts << " " << c.last_hit;
    }
}

TEST(DesktopCursorTest, PointerFadesAsTheMeterFills)
{
    EXPECT_EQ(DesktopCursor::fade_alpha(0.0f, 5.0f), 255);
    // Half full gives 127.5, cut down to 127. The last check has a full value of 0, which must
    // leave the pointer opaque.
    EXPECT_EQ(DesktopCursor::fade_alpha(2.5f, 5.0f), 127);
    EXPECT_EQ(DesktopCursor::fade_alpha(5.0f, 5.0f), 0);
    EXPECT_EQ(DesktopCursor::fade_alpha(1.0f, 0.0f), 255);
}
