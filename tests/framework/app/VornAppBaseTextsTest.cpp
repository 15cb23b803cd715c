/*
 * Checks the text table and the opening of web pages, with a recorder in place of the real
 * browser. OpenWebPage holds one address as pending until WebPageOpened settles it, and that
 * pending address decides whether a repeated call starts another browser.
 */
#include "framework/app/VornAppBase.h"

#include "platform/system/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vorn;

namespace {

TEST(VornAppBaseTextsTest, TextsComeFromTheTableElseFromTheCaller)
{
    VornAppBase app;
    EXPECT_EQ(app.LookupText("DIALOG_BUTTON_CANCEL", L"x"), L"CANCEL");
    EXPECT_EQ(app.LookupText("NOBODY_REGISTERED_THIS", L"fallback"), L"fallback");
    EXPECT_EQ(app.LookupText(FrameworkTexts::FAILED_INIT_DIRECTDRAW), L"Failed to initialize DirectDraw: ");
    // The predefined text and the plain string key share one table entry, and the last text stored
    // wins.
    app.StoreText("FAILED_INIT_DIRECTDRAW", L"one");
    app.StoreText("FAILED_INIT_DIRECTDRAW", L"two");
    EXPECT_EQ(app.LookupText(FrameworkTexts::FAILED_INIT_DIRECTDRAW), L"two");
}

// Records the browser starts instead of starting a browser.
class OpenWebPageTest : public ::testing::Test
{
protected:
    // The spawner is global and captures this fixture, so TearDown has to remove it before the
    // fixture dies.
    void SetUp() override
    {
        platform::set_url_spawner([this](const std::string&, const std::vector<std::string>& arguments) {
            m_opened.push_back(arguments.at(0));
            return m_starts;
        });
    }
    void TearDown() override { platform::set_url_spawner({}); }

    VornAppBase m_app;
    std::vector<std::string> m_opened;
    bool m_starts = true;
};

TEST_F(OpenWebPageTest, TheSameAddressTwiceStartsOneBrowser)
{
    EXPECT_TRUE(m_app.OpenWebPage("http://example.com/", true));
    EXPECT_TRUE(m_app.OpenWebPage("http://example.com/", false));
    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_app.mPendingUrl);
    // The repeat passed false, yet the first request's wish to shut down stands, because a repeat
    // of the pending address changes nothing.
    EXPECT_TRUE(m_app.mShutdownOnUrlOpen);
    EXPECT_EQ(m_app.mUrl, "http://example.com/");

    // Another address while one is pending is a new request.
    EXPECT_TRUE(m_app.OpenWebPage("https://example.org/", false));
    EXPECT_EQ(m_opened, (std::vector<std::string>{"http://example.com/", "https://example.org/"}));
    EXPECT_FALSE(m_app.mShutdownOnUrlOpen);

    // Once settled, the same address opens again.
    m_app.WebPageOpened("https://example.org/");
    EXPECT_TRUE(m_app.OpenWebPage("https://example.org/", false));
    EXPECT_EQ(m_opened.size(), 3u);
}

TEST_F(OpenWebPageTest, RefusedOrUnstartableAddressesFailAtOnce)
{
    // These are turned down before the spawner is reached, which the empty m_opened confirms.
    for (const char* url : {"file:///etc/passwd", "--version", "ftp://example.com/"})
    {
        SCOPED_TRACE(url);
        EXPECT_FALSE(m_app.OpenWebPage(url, false));
        EXPECT_FALSE(m_app.mPendingUrl);
    }
    EXPECT_TRUE(m_opened.empty());

    // Here the address is accepted but the start fails, so nothing may stay pending and the
    // requested shutdown must not happen.
    m_starts = false;
    EXPECT_FALSE(m_app.OpenWebPage("http://example.com/", true));
    EXPECT_FALSE(m_app.mPendingUrl);
    EXPECT_FALSE(m_app.mShutdown); // failing is not opening
}

} // namespace
