// One frame of the dialogs' wave transition: the darkening and the strips
// of a 1024 by 768 capture blitted at fractional positions, as the screen's
// effect control draws it while the wave still sways (3D on) and as the
// single overlapping frame without 3D.
#include "gui/menus/WavePushScreenEffect.h"
#include "main/GameApp.h"
#include "main/ProductProperties.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/ScreenSystem.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

ProductProperties bench_product()
{
    ProductProperties product;
    product.mProductName = "Vantrel.Bench";
    product.mProductVersion = "1";
    return product;
}

// Members are built in the order declared and destroyed in reverse. The system takes the manager's
// address and the screen takes the system's, so app, manager, system and screen have to keep this
// order.
struct WaveFixture
{
    std::string common_file = platform::temp_folder() + "bench_gui_wave.xml";
    vantr::game::GameApp app{bench_product()};
    Vorn::WidgetManager manager{nullptr};
    vantr::lumora::ScreenSystem system{&manager, nullptr};
    vantr::lumora::BasicScreen screen{&system, ""};
    Vorn::MemoryImage background;
    Vorn::MemoryImage destination;

    WaveFixture()
    {
        app.mWidth = 1024;
        app.mHeight = 768;
        manager.mWidth = 1024;
        manager.mHeight = 768;
        // The effect's settings are written before the file is named as the common skin and the
        // skin is created from it.
        platform::write_file_atomic(common_file,
                                    "<menu><wave_push_screen_effect fade_time=\"0.25\" segment_height=\"8\""
                                    " wave_speed=\"12\" wave_amplitude_max=\"40\" wave_stretching=\"0.05\"/></menu>");
        vantr::lumora::set_common_skin_file(common_file);
        vantr::lumora::create_common_skin(nullptr);

        // An opaque picture with some variety, so no blit can skip pixels.
        background.Create(1024, 768);
        // The unsigned product wraps at 32 bits and the shift clears its top byte, so the OR alone
        // sets alpha to 255: pixel 1 becomes 0xFF9E3779.
        uint32_t* bits = background.GetBits();
        for (int i = 0; i < 1024 * 768; ++i)
            bits[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        auto& root = static_cast<vantr::lumora::ScreenControl&>(screen.control());
        root.set_background(&background);
        root.set_dimensions({1024, 768});
        system.push_modal_screen(&screen);
        system.calculate();
        destination.Create(1024, 768);
    }
    // Runs before any member is destroyed, so the screen leaves the system while both still exist.
    ~WaveFixture()
    {
        system.pop_all_screens();
        system.calculate();
        platform::delete_file(common_file);
    }
};

// Built at the first call and kept until the program ends, so both benchmarks, and the library's
// repeated calls of each, share one application and one skin.
WaveFixture& fixture()
{
    static WaveFixture instance;
    return instance;
}

void wave_frame(benchmark::State& state, bool acceleration_3d)
{
    WaveFixture& f = fixture();
    // The user configuration outlives the call, so each run writes its own value, and does so
    // before the effect is made and started.
    vantr::lumora::user_config().set_bool("screen/@acceleration_3d", acceleration_3d);
    vantr::game::gui::WavePushScreenEffect wave(&f.screen);
    wave.start();
    wave.step(); // mid-way: swaying strips, half transparent
    wave.step();
    Vorn::Graphics graphics(&f.destination);
    // Both steps were taken above, so the loop times drawing alone.
    for (auto _ : state) {
        wave.on_draw(&graphics);
        benchmark::DoNotOptimize(f.destination.GetBits());
    }
    // Counts 786,432 pixels a frame.
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}

void BM_WaveFrame3D(benchmark::State& state)
{
    wave_frame(state, true);
}
BENCHMARK(BM_WaveFrame3D);

void BM_WaveFrameWithout3D(benchmark::State& state)
{
    wave_frame(state, false);
}
BENCHMARK(BM_WaveFrameWithout3D);

} // namespace
