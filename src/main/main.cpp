#include "GameApp.h"
#include "ProductProperties.h"

#include "framework/raster/TriangleFillerTable.h"
#include "framework/app/report/CrashReporter.h"
#include "platform/system/CodePage.h"
#include "platform/files/Folders.h"
#include "vantr/FailureReport.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

constexpr char kCompanyName[] = "Vantrel58";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void print_usage()
{
    std::puts("Usage: game [-play] [-record] [-recnum N] [-playnum N] [-demofile FILE]\n"
              "            [-crash] [-screensaver] [-changedir]");
}

// Builds the application in the program folder, with the product named by
// the game's properties, and runs it until it ends.
void run_game()
{
    platform::set_current_folder(platform::program_folder());
    auto app = std::make_unique<GameApp>();
    app->mCompanyName = kCompanyName;
    // The properties may be packed: the archive is mounted before they are read.
    app->MountDataArchive();
    const ProductProperties properties = ProductProperties::Read();
    app->mProductName = properties.mProductName;
    app->mProductVersion = properties.mProductVersion;
    app->mRegKey = app->mCompanyName + "\\" + app->mProductName;
    app->mTitle = platform::ansi_to_wide(app->mProductName);
    app->mWidth = kWindowWidth;
    app->mHeight = kWindowHeight;
    app->InitApp();
    Vorn::FillTriangleTable(); // the rasteriser's fillers, once, before anything is drawn
    app->StartApp();
}

} // namespace

int main(int argc, char** argv)
{
    if (Vorn::CrashReporter::RunAsReportWindow())
        return 0;
    const vantr::ProfileScope scope("Main");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage();
            return 0;
        }
    }
    try {
        run_game();
    } catch (const std::exception& error) {
        // The error box shows the message with the recent log lines.
        vantr::report_error(error, vantr::kBoxOk, nullptr, nullptr);
        return -1;
    }
    // Only a run that ended normally leaves its profile.
    vantr::profile_dump(1.0f);
    return 0;
}
