/*
 * Times one alpha-blended 256 x 256 image drawn through the 3D device in each iteration, with no
 * other library beside it. The display machine's settings are filled in first, then the host and
 * the display interface are built on them and started, and only the loop after that is timed.
 * Throughput is reported as pixels, and the image's textures are released at the end.
 */
#include "framework/graphics/AppImages.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"

#include "platform/display/DisplayMachine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kImageSize = 256;

// A sprite with transparent corners, a soft edge and an opaque middle.
void MakeSprite(Vorn::MemoryImage& sprite)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(kImageSize) * kImageSize);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
        {
            const int dx = x - kImageSize / 2, dy = y - kImageSize / 2;
            const int d2 = dx * dx + dy * dy;
            const uint32_t alpha = d2 < 100 * 100 ? 255 : d2 < 128 * 128 ? static_cast<uint32_t>((128 * 128 - d2) / 24) : 0;
            pixels[static_cast<size_t>(y * kImageSize + x)] =
                alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x80;
        }
    sprite.SetBits(pixels.data(), kImageSize, kImageSize, true);
}

// The 3D device's textured, blended quad: a 256 x 256 image drawn onto a
// 1024 x 768 screen through its texture grid, one scene per draw.
void BM_TexturedQuad(benchmark::State& state)
{
    // This state outlives the call, and the benchmark library may run the function several times
    // to settle the iteration count, so it is cleared before new values go in.
    platform::display_machine() = {};
    platform::display_machine().desktop_width = kScreenWidth;
    platform::display_machine().desktop_height = kScreenHeight;
    platform::display_machine().monitor_frequency = 60;
    Vorn::AppImages images;
    Vorn::DisplayHost host(&images);
    host.mWidth = kScreenWidth;
    host.mHeight = kScreenHeight;
    Vorn::DDInterface display(host);
    display.mIs3D = true;
    if (display.Init(nullptr, true) != 0)
    {
        state.SkipWithError(display.mErrorString.c_str());
        return;
    }
    Vorn::DDImage& screen = *display.GetScreenImage();
    Vorn::MemoryImage sprite(images);
    MakeSprite(sprite);
    const Vorn::Rect source(0, 0, kImageSize, kImageSize);
    int x = 0;
    for (auto _ : state)
    {
        screen.Blt(sprite, x, 256, source, Vorn::Color::White, Vorn::DRAWMODE_NORMAL);
        display.mD3DInterface->Flush();
        // Steps through 0, 97, ... 679, then 776 % 768 = 8, so x stays below 768 and the image's
        // right edge never passes 1023.
        x = (x + 97) % (kScreenWidth - kImageSize);
    }
    state.SetItemsProcessed(state.iterations() * kImageSize * kImageSize);
    // Done while both the sprite and the display are still alive, as they are destroyed on return.
    display.mD3DInterface->RemoveImageTextures(sprite);
}

BENCHMARK(BM_TexturedQuad);

} // namespace
