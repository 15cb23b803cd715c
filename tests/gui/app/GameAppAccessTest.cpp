#include "gui/app/GameAppBase.h"

#include "main/GameApp.h"
#include "main/ProductProperties.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GameAppAccess, AnswersTheRunningGameAndRefusesAnyOther)
{
    const testsupport::ProcessLog log;
    EXPECT_THROW(vantr::game::game_app(), std::logic_error);
    EXPECT_EQ(log.count("EXPECT: dynamic_cast<GameApp*>(Vorn::gVornAppBase)\n"), 1u) << log.added();
    ProductProperties product;
    product.mProductName = "Vantrel.GameAppAccess";
    vantr::game::GameApp app(product);
    EXPECT_EQ(&vantr::game::game_app(), &app);
}

} // namespace
