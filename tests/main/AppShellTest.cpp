// The shell around the game's application: the window's procedure asks
// before closing, the first start writes the configuration documents, and
// their files are named after the configuration or else the program.

#include "GameInProcess.h"

#include "main/GameApp.h"
#include "platform/files/Folders.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "lumora/PathManager.h"

#include <gtest/gtest.h>

using vantr::game::GameApp;

#include <filesystem>

namespace {

// The game's application that answers the close request as told.
class AskingGame : public GameApp
{
public:
    explicit AskingGame(const testsupport::TempDir& folder)
    {
        mProgramFolder = folder.path().string();
        mCompanyName = "Vantrel58";
        mProductName = "Vantrel.AppShell";
        mRegKey = "Vantrel58\\Vantrel.AppShell";
        mWidth = 1024;
        mHeight = 768;
        mCommandLineParsed = true;
    }
    bool may_close = false;
    int asked = 0;
    bool on_close_request() override
    {
        ++asked;
        return may_close;
    }
    void run_updates(int count)
    {
        const int end = mUpdateCount + count;
        while (mUpdateCount < end && !mShutdown)
            RunUntilUpdate();
    }
};

} // namespace

TEST(AppShell, TheCloseButtonClosesOnlyWhenTheGameAgrees)
{
    maintest::GameInProcess env;
    AskingGame app(env.folder);
    app.InitApp();
    EXPECT_TRUE(std::filesystem::exists(app.app_config_path())) << "the first start writes every default";
    EXPECT_TRUE(std::filesystem::exists(app.user_config_path()));
    EXPECT_EQ(app.tick_ms(), 33u);

    platform::post_message({app.mMainWindow.get(), platform::WM_CLOSE, 0, 0});
    app.run_updates(5);
    EXPECT_EQ(app.asked, 1);
    EXPECT_FALSE(app.mShutdown) << "the window stays";

    app.may_close = true;
    platform::post_message({app.mMainWindow.get(), platform::WM_CLOSE, 0, 0});
    app.run_updates(5);
    EXPECT_EQ(app.asked, 2);
    EXPECT_TRUE(app.mShutdown);
}

TEST(AppShell, TheConfigurationFilesAreNamedAfterTheConfigurationOrElseTheProgram)
{
    maintest::GameInProcess env;
    // The program's folder as the game sees it (in this process, the test's own).
    const std::string folder = std::filesystem::path(platform::module_path()).parent_path().string() + "/";
    std::string product;
    {
        AskingGame named(env.folder);
        // The game names the product folder below the user's data as it is made.
        product = vantr::lumora::PathManager::instance().product_path();
        ASSERT_FALSE(product.empty());
        EXPECT_EQ(named.app_config_path(), folder + "config/config.cfg.xml") << "beside the program";
        EXPECT_EQ(named.user_config_path(), product + "config/config_user.cfg.xml") << "in the product folder";
    }
    const std::string by_program = product + "config/test_main_user.cfg.xml";
    {
        AskingGame unnamed(env.folder);
        unnamed.set_config_name("");
        EXPECT_EQ(unnamed.app_config_path(), folder + "config/.cfg.xml");
        EXPECT_EQ(unnamed.user_config_path(), by_program);
    }
    std::filesystem::remove(by_program);  // the user document is saved at the end
}
