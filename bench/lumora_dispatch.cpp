// Mouse moves offered to three attached screens of 200 controls each: the
// cost of collecting every visible control that takes part, per move.

#include "framework/app/widgets/WidgetManager.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/ScreenSystem.h"
#include "lumora/gui/SkinSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace vantr::lumora;

// Takes part in cursor moves and handles none.
class MoveWatcher : public Control
{
public:
    ActivationResult activate(const events::Event& event) override
    {
        return ActivationResult(dynamic_cast<const PositionEvent*>(&event) != nullptr);
    }
};

void MouseMovesOverThreeScreens(benchmark::State& state)
{
    set_screen_size({1024, 768});
    Vorn::WidgetManager manager(nullptr);
    ScreenSystem system(&manager, nullptr);
    std::vector<std::unique_ptr<BasicScreen>> screens;
    std::vector<std::unique_ptr<Control>> controls;
    for (int s = 0; s < 3; ++s) {
        screens.push_back(std::make_unique<BasicScreen>(&system, ""));
        // Ten panels of twenty controls.
        for (int p = 0; p < 10; ++p) {
            auto panel = std::make_unique<MoveWatcher>();
            screens.back()->control().add_control(*panel);
            for (int c = 0; c < 19; ++c) {
                controls.push_back(std::make_unique<MoveWatcher>());
                panel->add_control(*controls.back());
            }
            controls.push_back(std::move(panel));
        }
        system.push_screen(screens.back().get());
    }
    system.calculate();
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 1024;
        system.handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, 300));
    }
    state.SetItemsProcessed(state.iterations());
    controls.clear();
    screens.clear();
}
BENCHMARK(MouseMovesOverThreeScreens);

} // namespace
