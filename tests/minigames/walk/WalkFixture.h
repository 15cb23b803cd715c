#pragma once

// A walk game made without the host or a skin, on files in a folder of its
// own: no pictures, so persons are points (radius 0) and see nothing. The
// test sets the cursor and the keys held, and steps the game by hand.

#include "minigames/walk/WalkSettings.h"

#include "support/TempDir.h"
#include "lumora/gui/Input.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantr::walk {
class Walk;
}

class WalkFixture : public ::testing::Test
{
protected:
    WalkFixture();
    ~WalkFixture() override;

    // Builds the game on the settings and the folder's files as they are now.
    vantr::walk::Walk& start();
    // The game's steps of 1/60 s.
    void tick(int count = 1);
    void click_right(int x, int y);
    void press(int x, int y);
    void release(int x, int y);

    testsupport::TempDir folder;
    std::shared_ptr<vantr::walk::WalkSettings> settings;
    vantr::math::Point2<int> cursor;
    vantr::lumora::Input keys;
    std::unique_ptr<vantr::walk::Walk> game;
};
