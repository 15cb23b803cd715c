#include "GameApp.h"
#include "ProductProperties.h"

#include "framework/raster/TriangleFillerTable.h"
#include "framework/app/FrameworkText.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/resources/SysFont.h"
#include "framework/runtime/VornApp.h"
#include "platform/system/CodePage.h"
#include "platform/files/Folders.h"
#include "vantr/FailureReport.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr char kCompanyName[] = "Vantrel58";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void print_usage()
{
    // A value follows its switch after '=': a blank would start the next parameter.
    std::puts("Usage: game [-play] [-record] [-recnum=N] [-playnum=N] [-demofile=FILE]\n"
              "            [-crash] [-screensaver] [-changedir=FOLDER]");
}

// The game's properties; when they cannot be opened, the error says what
// became of the archive they are normally packed in.
ProductProperties ReadProperties(const Vorn::VornApp& app)
{
    try {
        return ProductProperties::Read();
    } catch (const std::runtime_error& error) {
        if (app.DataArchiveFault().empty())
            throw;
        throw std::runtime_error(std::string(error.what()) + "\n" + app.DataArchiveFault());
    }
}

// Builds the application in the program folder, with the product named by
// the game's properties, and runs it until its window closes. Gives the
// code the process ends with.
int run_game()
{
    platform::set_current_folder(platform::program_folder());
    auto app = std::make_unique<GameApp>();
    app->mCompanyName = kCompanyName;
    // The properties may be packed: the archive is mounted before they are read.
    app->MountDataArchive();
    const ProductProperties properties = ReadProperties(*app);
    app->mProductName = properties.mProductName;
    app->mProductVersion = properties.mProductVersion;
    app->mRegKey = app->mCompanyName + "\\" + app->mProductName;
    app->mTitle = platform::ansi_to_wide(app->mProductName);
    app->mWidth = kWindowWidth;
    app->mHeight = kWindowHeight;
    app->InitApp();
    Vorn::FillTriangleTable(); // the rasteriser's fillers, once, before anything is drawn
    app->StartApp();
    return app->mExitCode;
}

} // namespace

int main(int argc, char** argv)
{
    const auto fonts = [](const std::string& face, int pointSize, bool bold) -> std::unique_ptr<Vorn::Font> {
        return std::make_unique<Vorn::SysFont>(face, pointSize, bold, false, false);
    };
    if (Vorn::CrashReporter::RunAsReportWindow(fonts))
        return 0;
    const vantr::ProfileScope scope("Main");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage();
            return 0;
        }
    }
    int exitCode = 0;
    try {
        exitCode = run_game();
    } catch (const std::exception& error) {
        // The error box shows the message with the recent log lines.
        const std::string caption = platform::wide_to_ansi(Vorn::FrameworkTexts::FATAL_ERROR.mDefault);
        vantr::report_error(error.what(), caption.c_str(), vantr::kBoxOk, nullptr, nullptr);
        return -1;
    }
    // Only a run that ended normally leaves its profile.
    if (exitCode == 0)
        vantr::profile_dump(1.0f);
    return exitCode;
}
