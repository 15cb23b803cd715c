#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/D3DTester.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "platform/display/BlitEffects.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayMachine.h"
#include "platform/display/DisplaySurface.h"
#include "platform/window/MessageBox.h"
#include "platform/system/Registry.h"
#include "platform/window/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vorn;

namespace {

// A 320 x 240 application on a known 1024 x 768 desktop of the display
// stand-in, its registry in a folder of its own.
class VornAppBaseScreenModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().monitor_frequency = 60;
        platform::Registry::instance().set_config_folder(m_config.path());
    }
    void TearDown() override
    {
        m_app.reset();
        platform::display_machine() = {};
        platform::Registry::instance().set_config_folder(m_saved);
    }

    VornAppBase& app()
    {
        if (!m_app)
        {
            m_app = std::make_unique<VornAppBase>();
            m_app->mWidth = 320;
            m_app->mHeight = 240;
            m_app->mRegKey = "Vantrel Tests\\ScreenMode";
        }
        return *m_app;
    }

    // The widget manager draws into the display's current screen image.
    void expectDrawingOnTheScreen()
    {
        ASSERT_NE(app().mDisplay, nullptr);
        EXPECT_TRUE(app().mDisplay->mInitialized);
        EXPECT_EQ(app().mWidgetManager->mImage, app().mDisplay->GetScreenImage());
    }

    testsupport::TempDir m_config;
    const std::filesystem::path m_saved = platform::Registry::instance().config_folder();
    std::unique_ptr<VornAppBase> m_app;
};

TEST_F(VornAppBaseScreenModeTest, SwitchingModesRebuildsTheWindowAndTheDisplay)
{
    app().CreateMainWindow();
    ASSERT_TRUE(app().mIsPhysWindowed);
    expectDrawingOnTheScreen();

    app().ChangeScreenMode(false);
    EXPECT_FALSE(app().mIsWindowed);
    EXPECT_FALSE(app().mIsPhysWindowed);
    EXPECT_FALSE(app().mDisplay->mIsWindowed);
    expectDrawingOnTheScreen();

    app().ChangeScreenMode(true);
    EXPECT_TRUE(app().mIsWindowed);
    EXPECT_TRUE(app().mDisplay->mIsWindowed);
    EXPECT_TRUE(app().mMainWindow->is_visible());
    expectDrawingOnTheScreen();
    EXPECT_FALSE(app().m3DChanged);
}

TEST_F(VornAppBaseScreenModeTest, ForcingRebuildsTheWindowInItsCurrentMode)
{
    app().CreateMainWindow();
    // Windows are told apart by their serials: a new window may reuse the
    // memory, and after a restart of the video system the id, of the old one.
    const uint64_t before = app().mMainWindow->serial();
    app().ChangeScreenMode(true); // the same mode, not forced: the window stays
    EXPECT_EQ(app().mMainWindow->serial(), before);
    app().ChangeScreenMode();
    EXPECT_NE(app().mMainWindow->serial(), before);
    EXPECT_TRUE(app().mIsPhysWindowed);
    expectDrawingOnTheScreen();
}

TEST_F(VornAppBaseScreenModeTest, WithoutWindowedModeOnlyThe3DSettingChanges)
{
    app().mIsWindowed = false;
    app().mWindowedUnavailable = true;
    app().CreateMainWindow();
    const platform::Window* before = app().mMainWindow.get();

    app().ChangeScreenMode(true, true, false);
    EXPECT_EQ(app().mMainWindow.get(), before);
    EXPECT_FALSE(app().mIsWindowed);
    EXPECT_FALSE(app().mIsPhysWindowed);
    EXPECT_TRUE(app().Is3DAccelerated());
    EXPECT_TRUE(app().m3DChanged);
    expectDrawingOnTheScreen();
}

TEST_F(VornAppBaseScreenModeTest, AskingForThe3DSettingInForceDoesNothing)
{
    app().CreateMainWindow();
    const DDImage* screen = app().mDisplay->GetScreenImage();
    app().Apply3DAcceleration(false, true);
    EXPECT_FALSE(app().m3DChanged);
    EXPECT_EQ(app().mDisplay->GetScreenImage(), screen); // not initialised again
}

TEST_F(VornAppBaseScreenModeTest, A3DDisplayThatCannotBeMadeFallsBackToPlainDrawing)
{
    // Room in video memory for the desktop's primary surface, not for a 3D
    // draw surface of the game's size.
    platform::display_machine().video_memory_bytes = 1024 * 768 * 4 + 200 * 1024;
    app().CreateMainWindow();
    expectDrawingOnTheScreen();

    app().Apply3DAcceleration(true, true);
    EXPECT_FALSE(app().Is3DAccelerated());
    EXPECT_TRUE(app().m3DChanged);
    expectDrawingOnTheScreen();
}

TEST_F(VornAppBaseScreenModeTest, SwitchingTo3DRunsOnTheSoftwareDevice)
{
    app().CreateMainWindow();
    app().Apply3DAcceleration(true, true);
    EXPECT_TRUE(app().Is3DAccelerated());
    EXPECT_TRUE(app().m3DChanged);
    expectDrawingOnTheScreen();
}

TEST_F(VornAppBaseScreenModeTest, The3DQuestionsFollowTheHardwareTest)
{
    app().CreateMainWindow();
    EXPECT_EQ(app().mDisplay->mD3DTester, nullptr);
    EXPECT_FALSE(app().Is3DSupported());
    EXPECT_FALSE(app().Is3DRecommended());
    m_app.reset();

    // A passing test.
    app().m3DRequested = true;
    app().CreateMainWindow();
    ASSERT_NE(app().mDisplay->mD3DTester, nullptr);
    EXPECT_TRUE(app().Is3DSupported());
    EXPECT_TRUE(app().Is3DRecommended());
    m_app.reset();

    // Supported, but more video memory is advised than the machine has.
    platform::Registry::instance().reload();
    app().m3DRequested = true;
    app().mRecommendedVidMemory3D = 100000;
    app().CreateMainWindow();
    ASSERT_NE(app().mDisplay->mD3DTester, nullptr);
    EXPECT_FALSE(app().mDisplay->mD3DTester->GetWarning().empty());
    EXPECT_TRUE(app().Is3DSupported());
    EXPECT_FALSE(app().Is3DRecommended());
}

TEST_F(VornAppBaseScreenModeTest, ScreenImageModeGivesTheWidgetsTheNewScreenImage)
{
    app().CreateMainWindow();
    app().mWidgetManager->mDirty = false;
    app().SetScreenImageMode(true);
    EXPECT_TRUE(app().mScreenImageMode);
    EXPECT_TRUE(app().mDisplay->GetScreenImage()->mVideoOnly);
    expectDrawingOnTheScreen();
    EXPECT_TRUE(app().mWidgetManager->mDirty);

    const DDImage* screen = app().mDisplay->GetScreenImage();
    app().SetScreenImageMode(true); // unchanged: nothing is rebuilt
    EXPECT_EQ(app().mDisplay->GetScreenImage(), screen);
}

// The first pixel the surface holds, in the 16-bit full-screen mode.
uint16_t FirstPixel(platform::DisplaySurface& surface)
{
    platform::SurfaceDescription description;
    if (platform::failed(surface.lock(nullptr, description, platform::DDLOCK_WAIT)))
        return 0;
    const uint16_t pixel = *static_cast<const uint16_t*>(description.surface);
    surface.unlock();
    return pixel;
}

void FillSurface(platform::DisplaySurface& surface, uint32_t pixel)
{
    platform::BlitEffects effects;
    effects.fill_color = pixel;
    surface.blit(nullptr, nullptr, nullptr, platform::DDBLT_COLORFILL | platform::DDBLT_WAIT, &effects);
}

// While a system box covers the full screen the display shows the first
// buffer of its flip chain, where the system draws, and presents by copying;
// afterwards held buttons are let go, since their releases went to the box.
TEST_F(VornAppBaseScreenModeTest, ASystemBoxInFullScreenIsFramedByThePopupFlag)
{
    app().mIsWindowed = false;
    app().CreateMainWindow();
    ASSERT_FALSE(app().mIsPhysWindowed);
    Widget button;
    button.Resize(0, 0, 50, 50);
    app().mWidgetManager->AddChild(&button);
    app().mWidgetManager->HandleMouseDown(10, 10, 1);
    ASSERT_NE(app().mWidgetManager->mDownButtons, 0);

    // The game's last flip left the back buffer's pixels on show.
    platform::DisplaySurface& primary = *app().mDisplay->mPrimarySurface;
    std::shared_ptr<platform::DisplaySurface> back;
    ASSERT_EQ(primary.get_attached_surface(platform::DDSCAPS_BACKBUFFER, back), platform::DD_OK);
    FillSurface(primary, 0x1111);
    FillSurface(*back, 0x2222);
    ASSERT_EQ(primary.flip(platform::DDFLIP_WAIT), platform::DD_OK);
    ASSERT_EQ(FirstPixel(primary), 0x2222);

    bool flagWhileShown = false;
    uint16_t shownWhileUp = 0;
    platform::set_message_box_answerer([&](const platform::MessageBoxRequest&) {
        flagWhileShown = app().mInSystemPopup;
        shownWhileUp = FirstPixel(primary);
        return platform::IDYES;
    });
    EXPECT_EQ(app().SystemMessageBox(L"Keep 3D?", L"Question", platform::MB_YESNO), platform::IDYES);
    platform::set_message_box_answerer({});

    EXPECT_TRUE(flagWhileShown);
    EXPECT_EQ(shownWhileUp, 0x1111) << "the first buffer is shown again";
    EXPECT_FALSE(app().mInSystemPopup);
    EXPECT_EQ(app().mWidgetManager->mDownButtons, 0);
    app().mWidgetManager->RemoveChild(&button);
}

} // namespace
