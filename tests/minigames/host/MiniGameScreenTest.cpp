// The mini-game host on the demo catalogue, through the mini-game driver.

#include "support/MiniGameDriver.h"

#include "gui/MiniGameScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(MiniGameHost, AKeyOutsideTheTableIsRefused)
{
    EXPECT_THROW(testsupport::MiniGameDriver("Gears", "gears_1"), std::runtime_error);
}
