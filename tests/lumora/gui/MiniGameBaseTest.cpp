// The mini-game base: play time and the cursor request counted only while
// the game is not paused.

#include "lumora/gui/MiniGameBase.h"

#include <gtest/gtest.h>

using vantr::lumora::MiniGameBase;

namespace {

// Asks for cursor 5 on its first update only.
class CountingGame : public MiniGameBase
{
public:
    void init(std::shared_ptr<vantr::lumora::MiniGameSettingsBase>) override { reset(); }
    void reset() override {}
    void draw(Vorn::Graphics*) override {}
    void on_select_press() override {}
    void on_select_release() override {}
    void on_context_press() override {}
    void on_context_release() override {}
    bool is_complete() override { return false; }
    void on_update(float) override
    {
        if (++updates == 1)
            set_cursor(5);
    }

    int updates = 0;
};

} // namespace

TEST(MiniGameBase, CountsOnlyUnpausedUpdatesAndForgetsTheCursorEachTime)
{
    CountingGame game;
    game.update(0.5f);
    EXPECT_EQ(game.play_time(), 0.5f);
    EXPECT_EQ(game.cursor(), 5);

    game.pause();
    game.pause();
    game.resume();
    EXPECT_TRUE(game.is_paused()) << "pauses nest";
    game.update(1);
    EXPECT_EQ(game.play_time(), 0.5f);
    EXPECT_EQ(game.cursor(), 5) << "a paused update changes nothing";
    EXPECT_EQ(game.updates, 1);

    game.resume();
    game.update(0.25f);
    EXPECT_EQ(game.play_time(), 0.75f);
    EXPECT_EQ(game.cursor(), 0) << "asked for once, gone on the next update";
}
