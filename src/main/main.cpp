#include "GameApp.h"

#include "framework/app/FrameworkText.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/SysFont.h"
#include "platform/system/CodePage.h"
#include "platform/system/TypeName.h"
#include "platform/files/Folders.h"
#include "platform/window/Window.h"
#include "vantr/FailureReport.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"
#include "lumora/gui/Skin.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

void print_usage()
{
    // A value follows its switch after '=': a blank would start the next parameter.
    std::puts("Usage: game [-play] [-record] [-recnum=N] [-playnum=N] [-demofile=FILE]\n"
              "            [-crash] [-screensaver] [-changedir=FOLDER]");
}

// The window's icon: the title image of the demo data, when it has one.
void set_window_icon(vantr::game::GameApp& app)
{
    if (!app.mMainWindow)
        return;
    Vorn::MemoryImage* icon = vantr::lumora::skin()->find_image("IMAGE_ICON");
    if (icon && icon->GetBits())
        app.mMainWindow->set_icon(icon->GetBits(), icon->mWidth, icon->mHeight);
}

// Builds the application in the program folder and runs it until its loop
// ends. Gives the code the process ends with.
int run_game(std::unique_ptr<vantr::game::GameApp>& app)
{
    platform::set_current_folder(platform::program_folder());
    app = std::make_unique<vantr::game::GameApp>();
    app->InitApp();
    set_window_icon(*app);
    app->mMainWindow->set_title(app->mTitle);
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
    std::unique_ptr<vantr::game::GameApp> app;
    int exitCode = 0;
    try {
        exitCode = run_game(app);
    } catch (const std::exception& error) {
        // The error box shows the exception's kind and message with the
        // recent log lines under the framework's caption; a missing
        // properties file fails the constructor and ends here too.
        const std::string caption = platform::wide_to_ansi(Vorn::FrameworkTexts::FATAL_ERROR.mDefault);
        const std::string text = platform::type_name(typeid(error)) + ": " + error.what();
        vantr::report_error(text.c_str(), caption.c_str(), vantr::kBoxOk, nullptr, nullptr);
        app.reset();
        return -1;
    }
    app.reset();
    // Only a run that ended normally leaves its profile.
    if (exitCode == 0)
        vantr::profile_dump(1.0f);
    return exitCode;
}
