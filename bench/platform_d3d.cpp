// The software 3D device drawing textured, alpha-blended quads into a
// 1024 × 768 target: one 256 × 256 quad in each target depth and filter, and
// the game's case beside SDL2's software renderer. Every call's result is
// checked: a failing device must not be timed as drawing nothing.
#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayFlags.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/device3d/Texture3D.h"

#include "SkewedQuads.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace platform;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTextureSize = 256;

// A device drawing into `memory` with a 256 × 256 A8R8G8B8 texture of
// `texel(x, y)`, blending by source alpha, in a scene; null (and the
// benchmark skipped) when any call fails.
std::unique_ptr<SoftwareDevice3D> MakeBlendingDevice(benchmark::State& state, uint8_t* memory, PixelFormat format,
                                                     const std::function<uint32_t(int, int)>& texel,
                                                     uint32_t address, bool linear)
{
    std::unique_ptr<SoftwareDevice3D> device;
    SurfaceDescription description;
    description.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.width = description.height = kTextureSize;
    description.pixel_format = PixelFormat::a8r8g8b8();
    description.caps = DDSCAPS_TEXTURE;
    std::shared_ptr<Texture3D> texture;
    SurfaceDescription locked;
    // Each step needs the one before it, and the || chain stops at the first failure. The target's
    // rows are packed without padding: 2,048 bytes apart for a 16-bit format, 4,096 for a 32-bit
    // one. The device draws straight into `memory`, so callers declare their buffer before the
    // device and it outlives it.
    if (failed(SoftwareDevice3D::create({memory, kWidth, kHeight, kWidth * format.bytes_per_pixel(), format},
                                        Device3DCaps::software(), device)) ||
        failed(device->create_texture(description, texture)) ||
        failed(texture->lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, locked)))
    {
        state.SkipWithError("the device or its texture cannot be made");
        return nullptr;
    }
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x)
        {
            const uint32_t value = texel(x, y);
            // Rows are found by the locked pitch, which need not be 256 * 4, and the texel is
            // copied bytewise so that no alignment is assumed.
            std::memcpy(static_cast<uint8_t*>(locked.surface) + y * locked.pitch + x * 4, &value, 4);
        }
    texture->unlock();

    // All of these calls run, in this order, before any result is looked at. Modulating multiplies
    // texel by diffuse: texel alpha 128 under diffuse alpha 0xC0 gives about 96, so some 38
    // percent of the texel is mixed over the target. Culling is off because the two benchmarks
    // list their corners in opposite windings. begin_scene comes last, so the caller receives an
    // open scene and ends it after its loop.
    const ResultCode setup[] = {
        device->set_render_state(D3DRENDERSTATE_ALPHABLENDENABLE, 1),
        device->set_render_state(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA),
        device->set_render_state(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA),
        device->set_render_state(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE),
        device->set_texture_stage_state(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
        device->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
        device->set_texture_stage_state(0, D3DTSS_ADDRESS, address),
        device->set_texture_stage_state(0, D3DTSS_MAGFILTER, linear ? D3DTFG_LINEAR : D3DTFG_POINT),
        device->set_texture_stage_state(0, D3DTSS_MINFILTER, linear ? D3DTFN_LINEAR : D3DTFN_POINT),
        device->set_texture(0, texture),
        device->begin_scene(),
    };
    for (const ResultCode result : setup)
        if (failed(result))
        {
            state.SkipWithError("the device refuses its states");
            return nullptr;
        }
    return device;
}

// Draws each run of four vertices as a strip; false (and the benchmark
// skipped) when a draw fails.
bool DrawStrips(benchmark::State& state, SoftwareDevice3D& device, const std::vector<ScreenVertex>& strips)
{
    // One call per quad, since a single long strip would join neighbouring quads with extra
    // triangles. Adding 4 to `i`, rather than subtracting it from the unsigned size, keeps an
    // empty list from wrapping around; fewer than four leftover vertices are not drawn.
    for (size_t i = 0; i + 4 <= strips.size(); i += 4)
        if (failed(device.draw_primitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, &strips[i], 4, 0)))
        {
            state.SkipWithError("draw_primitive failed");
            return false;
        }
    return true;
}

// One 256 × 256 quad of translucent diffuse.
void BM_TexturedBlendedQuad(benchmark::State& state, PixelFormat format, bool linear)
{
    std::vector<uint8_t> memory(static_cast<size_t>(kWidth) * kHeight * format.bytes_per_pixel());
    // Alpha is x ^ y, so the texture runs from fully transparent (the diagonal x == y) to opaque
    // (x = 0, y = 255) and blending meets every level.
    const auto texel = [](int x, int y) { return static_cast<uint32_t>((x ^ y) << 24 | x << 16 | y << 8 | (x + y)); };
    const std::unique_ptr<SoftwareDevice3D> device =
        MakeBlendingDevice(state, memory.data(), format, texel, D3DTADDRESS_CLAMP, linear);
    if (!device)
        return;
    // Direct3D 7 puts pixel centres on whole coordinates. Starting half a pixel early, the quad
    // spans 299.5 to 555.5 and covers pixels 300 to 555, each centre falling on the centre of one
    // texel.
    const float x = 300 - 0.5f, y = 200 - 0.5f;
    const std::vector<ScreenVertex> strip = {{x, y, 0, 1, 0xC0FFFFFF, 0, 0, 0},
                                             {x, y + 256, 0, 1, 0xC0FFFFFF, 0, 0, 1},
                                             {x + 256, y, 0, 1, 0xC0FFFFFF, 0, 1, 0},
                                             {x + 256, y + 256, 0, 1, 0xC0FFFFFF, 0, 1, 1}};
    for (auto _ : state)
    {
        if (!DrawStrips(state, *device, strip))
            return;
        // Makes the compiler assume the target's pixels are read, so the writes to them must
        // really happen.
        benchmark::ClobberMemory();
    }
    device->end_scene();
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}

// The game's case beside SDL2's: skewed quads of opaque white diffuse tiling
// an X8R8G8B8 target (SkewedQuads.h), sampled nearest, clamped or wrapped.
void BM_SdlSkewedQuads(benchmark::State& state)
{
    // The key is the same one BM_DeviceSkewedQuads hands to ReportRatio; change both together.
    bench::RunSdlSkewedQuads(state, SDL_PIXELFORMAT_RGB888, "quadsX888");
}

void BM_DeviceSkewedQuads(benchmark::State& state, uint32_t address)
{
    std::vector<uint32_t> memory(static_cast<size_t>(kWidth) * kHeight, bench::kQuadBackground);
    const std::vector<uint32_t> sprite = bench::MakeQuadSprite();
    // MakeBlendingDevice asks for x and y from 0 to 255, so this indexing relies on
    // bench::kQuadSize being equal to kTextureSize.
    const auto texel = [&sprite](int x, int y) { return sprite[static_cast<size_t>(y * bench::kQuadSize + x)]; };
    const std::unique_ptr<SoftwareDevice3D> device = MakeBlendingDevice(
        state, reinterpret_cast<uint8_t*>(memory.data()), PixelFormat::x8r8g8b8(), texel, address, false);
    if (!device)
        return;
    std::vector<ScreenVertex> quads;
    bench::ForEachQuad([&](int x, int y) {
        const float left = static_cast<float>(x) - 0.5f, top = static_cast<float>(y) - 0.5f;
        const float size = bench::kQuadSize;
        quads.push_back({left, top, 0, 1, 0xFFFFFFFF, 0, 0, 0});
        quads.push_back({left + size, top, 0, 1, 0xFFFFFFFF, 0, 1, 0});
        quads.push_back({left, top + size, 0, 1, 0xFFFFFFFF, 0, 0, 1});
        // Only this corner is moved by the skew, so the quad is no parallelogram: its two
        // triangles step through the texture differently, and it cannot be drawn as a plain
        // rectangle copy.
        quads.push_back({left + size + bench::kQuadSkew, top + size, 0, 1, 0xFFFFFFFF, 0, 1, 1});
    });
    // Started after the device and the vertex list are ready, and reported before the scene is
    // ended, so it covers the drawing loop alone.
    bench::LoopTimer timer;
    for (auto _ : state)
    {
        if (!DrawStrips(state, *device, quads))
            return;
        benchmark::ClobberMemory();
    }
    bench::ReportRatio("quadsX888", state, timer);
    device->end_scene();
    // As a rate, the total over all iterations is divided by the measured time, giving pixels per
    // second.
    state.counters["pixels"] = benchmark::Counter(bench::QuadPixelsPerFrame() * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

} // namespace

// Registered ahead of the device cases, so in a full run SDL's figures come first.
BENCHMARK(BM_SdlSkewedQuads)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeviceSkewedQuads, clamp, D3DTADDRESS_CLAMP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeviceSkewedQuads, wrap, D3DTADDRESS_WRAP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TexturedBlendedQuad, x8r8g8b8_point, PixelFormat::x8r8g8b8(), false);
BENCHMARK_CAPTURE(BM_TexturedBlendedQuad, x8r8g8b8_linear, PixelFormat::x8r8g8b8(), true);
// The 16-bit target is timed with point sampling only; filtering is compared on the 32-bit one.
BENCHMARK_CAPTURE(BM_TexturedBlendedQuad, r5g6b5_point, PixelFormat::r5g6b5(), false);
