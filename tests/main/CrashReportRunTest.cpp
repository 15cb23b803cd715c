// A crash of the game and the report it sends: the report server is the
// game's own setting, and the report reaches it when the player asks.

#include "GameCopy.h"
#include "GameInProcess.h"

#include "framework/app/report/CrashReportWindow.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/net/HTTPTransfer.h"
#include "main/GameApp.h"
#include "main/ProductProperties.h"
#include "platform/system/SdlVersion.h"
#include "platform/window/Clipboard.h"
#include "lumora/ConfigDocument.h"

#include "net/LoopbackServer.h"
#include "support/ReportWindowUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace {

using Vorn::CrashReporter;
using User = testsupport::ReportWindowUser;

// The buttons' row at the bottom of the report's 400 x 300 windows.
constexpr int kLeftButtonX = 100;  // "Send Report" of two, "Continue"
constexpr int kButtonY = 280;

// The game, noting the report server the crash reporter has when the
// command line (which "-crash" may be on) is about to be read.
class NotingGame : public vantr::game::GameApp
{
public:
    using GameApp::GameApp;
    void LoadRegistrySettings() override
    {
        serverBeforeTheCommandLine = CrashReporter::GetReportServer();
        GameApp::LoadRegistrySettings();
    }
    std::string serverBeforeTheCommandLine;
};

TEST(CrashReportRun, TheReportGoesToTheServerTheGamesConfigurationNames)
{
    apptest::LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    maintest::GameInProcess env;
    ProductProperties product;
    product.mProductName = "Vantrel.CrashReport";
    product.mProductVersion = "4.1";
    NotingGame app(product);
    app.mProgramFolder = env.folder.path().string();
    app.mCommandLineParsed = true;
    // The application configuration lies beside the program, which the other
    // tests share: this one has a configuration of its own name.
    app.set_config_name("crash_report_run");
    const std::filesystem::path config = app.app_config_path();
    std::filesystem::create_directories(config.parent_path());
    {
        vantr::lumora::ConfigDocument document;
        document.set_string("crash_report/@server", server.address());
        document.save(config.string());
    }
    EXPECT_EQ(CrashReporter::GetReportServer(), "") << "none until the configuration is read";
    app.InitApp();
    std::filesystem::remove(config);
    EXPECT_EQ(app.serverBeforeTheCommandLine, server.address());
    EXPECT_EQ(CrashReporter::GetReportServer(), server.address());

    // The crash the "-crash" switch provokes, in a child; it starts no report
    // window of its own, the test plays that window's part below.
    CrashReporter::SetShowWindow(false);
    EXPECT_EXIT(CrashReporter::ProvokeAccessViolation(), [](int status) { return status != 0; }, "");
    const std::optional<CrashReporter::WindowOrder> order = testsupport::OrderOfTheLastCrash();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->server, server.address());
    EXPECT_TRUE(order->copyToClipboard);

    User user({{"Fatal Error!", [](User& u) { u.Click(kLeftButtonX, kButtonY); }},
               {"Error Details",
                [](User& u) {
                    u.Type(u"in the hall");
                    u.Click(kLeftButtonX, kButtonY);
                }}});
    Vorn::CrashReportWindow window(order->server, order->allowSending, order->hasApplication, order->report, {});
    window.mCopyToClipboard = order->copyToClipboard;
    user.Attach(window);
    EXPECT_EQ(window.Run(), Vorn::HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(user.titles, (std::vector<std::string>{"Fatal Error!", "Error Details", "Submitting Report"}));
    EXPECT_EQ(platform::clipboard_text(), order->report.text);

    const std::string request = server.request();
    const std::string sdl = platform::sdl_version_text();
    for (const std::string& part :
         {std::string("POST /velvet_error.php HTTP/1.1\r\n"), "\r\nHost: " + server.address() + "\r\n",
          std::string("name=\"prod\"\r\n\r\nVantrel.CrashReport\r\n"), std::string("name=\"version\"\r\n\r\n4.1\r\n"),
          std::string("name=\"usertext\"\r\n\r\nin the hall\r\n"),
          std::string("name=\"errortitle\"\r\n\r\nException at 000"),
          std::string("name=\"errortext\"\r\n\r\nException: Access Violation (code 0xc0000005)"),
          "\r\nDDraw Ver: " + sdl + "\r\nDSound Ver: " + sdl + "\r\n"})
        EXPECT_NE(request.find(part), std::string::npos) << part << "\n" << request.substr(0, 2000);
}

// The demo's product name or version, from its properties file.
std::string DemoProduct(const char* attribute)
{
    std::smatch match;
    const std::string properties = testsupport::read_file(std::string(VANTREL_SOURCE_DIR) + "/data/properties.xml");
    return std::regex_search(properties, match, std::regex(std::string(attribute) + "=\"([^\"]*)\"")) ? match[1].str() : "";
}

// The game crashed where no window can be seen (the tests' video system
// draws nowhere): the report is written, names the product and its frames,
// and the game ends by its fault, without waiting for a window nobody
// could close.
TEST(CrashReportRun, TheGameCrashedWithoutADisplayWritesItsReportAndEnds)
{
    maintest::GameCopy game;
    // The map the build writes beside the game annotates its report.
    std::filesystem::copy_file(std::filesystem::path(VANTREL_GAME).parent_path() / "game.map", game.file("game.map"));
    EXPECT_NE(game.run_to_signal("-crash"), SIGKILL) << testsupport::read_file(game.output());
    const std::string report = testsupport::read_file(game.file("crash.txt"));
    EXPECT_EQ(report.rfind("Exception: Access Violation (code 0xc0000005) at address ", 0), 0u) << report;
    EXPECT_NE(report.find(" platform::provoke_access_violation()+"), std::string::npos) << report;
    // The map annotates the game's own frames, and names no frame of the
    // system's library after a symbol of the game at the same offset.
    EXPECT_TRUE(std::regex_search(report, std::regex("[0-9A-F]{8,} [0-9A-F]{4}:[0-9A-F]{8} libc\\.so\\.6\r\n")))
        << report;
    EXPECT_EQ(report.find("_init+"), std::string::npos) << report;
    const std::string name = DemoProduct("ProdName");
    const std::string version = DemoProduct("ProductVersion");
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(version.empty());
    EXPECT_NE(report.find("\r\nProduct: " + name + "\r\nVersion: " + version + "\r\n"), std::string::npos) << report;
}

} // namespace
