#include "gui/app/GameAppBase.h"

#include "main/GameApp.h"
#include "main/ProductProperties.h"
#include "support/FreshProcess.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GameAppAccess, AnswersTheRunningGameAndRefusesAnyOther)
{
    // The game names the process's folders for its product once and for
    // good: it runs in a copy of the program, and the other tests' sessions
    // keep their own folders.
    testsupport::in_fresh_process([] {
        const testsupport::ProcessLog log;
        EXPECT_THROW(vantr::game::game_app(), std::logic_error);
        EXPECT_EQ(log.count("EXPECT: dynamic_cast<GameApp*>(Vorn::gVornAppBase)\n"), 1u) << log.added();
        ProductProperties product;
        product.mProductName = "Vantrel.GameAppAccess";
        vantr::game::GameApp app(product);
        EXPECT_EQ(&vantr::game::game_app(), &app);
    });
}

} // namespace
