#include "gui/GameAppBase.h"

#include "main/GameApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GameAppAccess, AnswersTheRunningGameAndRefusesAnyOther)
{
    EXPECT_THROW(vantr::game::game_app(), std::logic_error);
    GameApp app;
    EXPECT_EQ(&vantr::game::game_app(), &app);
}

} // namespace
