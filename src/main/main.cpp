#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Until the application core reads it from the game's properties.
constexpr char kProductName[] = "Vantrel";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

void print_usage()
{
    std::puts("Usage: game [-play] [-record] [-recnum N] [-playnum N] [-demofile FILE]\n"
              "            [-crash] [-screensaver] [-changedir]");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage();
            return 0;
        }
    }

    std::unique_ptr<platform::Window> window;
    try {
        window = std::make_unique<platform::Window>(kProductName, kWindowWidth, kWindowHeight);
    } catch (const std::exception& error) {
        platform::message_box(nullptr, error.what(), "Error", platform::MB_OK | platform::MB_ICONERROR);
        return 1;
    }
    while (!window->close_requested()) {
        window->pump_events();
        platform::sleep_ms(10);
    }
    return 0;
}
