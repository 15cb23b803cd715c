/*
 * Checks that game_app() throws std::logic_error while no GameApp exists and returns that very
 * object once one has been constructed.
 */
#include "gui/GameAppBase.h"

#include "main/GameApp.h"
#include "main/ProductProperties.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GameAppAccess, AnswersTheRunningGameAndRefusesAnyOther)
{
    EXPECT_THROW(vantr::game::game_app(), std::logic_error);
    ProductProperties product;
    product.mProductName = "Vantrel.GameAppAccess";
    vantr::game::GameApp app(product);
    EXPECT_EQ(&vantr::game::game_app(), &app);
}

} // namespace
