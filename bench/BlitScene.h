#pragma once

// The game's blitting case for the benchmarks, and the same work through
// SDL's software blitter beside it. A frame is 1024 x 768; a sprite is
// 256 x 256 with a different alpha at every pixel (so no run of equal alpha
// and no cached band flatters the code), tiled over the whole frame.
//
// Every benchmark times the project's drawing, then the SDL equivalent for
// as many iterations, and reports both per-iteration times and the ratio
// (x_sdl: how many times faster the project's drawing is).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace blitscene {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr int kSprite = 256;

// A fixed pseudo-random sequence, so every run draws the same pixels.
inline uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Random colours, each pixel with its own alpha (0 and 255 included).
inline std::vector<uint32_t> VariedPixels(int width, int height, uint32_t seed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (uint32_t& p : pixels)
        p = Next(seed) << 8 | (Next(seed) & 0xFF);
    return pixels;
}

// Random opaque colours: the frame being drawn.
inline std::vector<uint32_t> OpaqueFrame()
{
    std::vector<uint32_t> pixels = VariedPixels(kFrameWidth, kFrameHeight, 7);
    for (uint32_t& p : pixels)
        p |= 0xFF000000;
    return pixels;
}

// A frame of which every other pixel is translucent (the rest opaque), as an
// image being composed off screen.
inline std::vector<uint32_t> TranslucentFrame()
{
    std::vector<uint32_t> pixels = VariedPixels(kFrameWidth, kFrameHeight, 11);
    for (size_t i = 0; i < pixels.size(); i += 2)
        pixels[i] |= 0xFF000000;
    return pixels;
}

// Calls tile(x, y) for each position of a tile of width x height (by
// default the sprite's size) covering the frame.
inline void ForEachTile(const std::function<void(int, int)>& tile, int width = kSprite, int height = kSprite)
{
    for (int y = 0; y < kFrameHeight; y += height)
        for (int x = 0; x < kFrameWidth; x += width)
            tile(x, y);
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL surface of the given format over a copy of the pixels (0xAARRGGBB
// pixels are converted to the format).
inline SurfacePtr MakeSurface(const std::vector<uint32_t>& argb, int width, int height, uint32_t format)
{
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr converted(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format));
    if (!source || !converted)
        throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(source->pixels) + y * source->pitch, &argb[static_cast<size_t>(y) * width],
                    static_cast<size_t>(width) * 4);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source.get(), nullptr, converted.get(), nullptr);
    return converted;
}

// The sprite tiled over the frame through SDL_BlitSurface in its blend mode.
inline void SdlTiles(SDL_Surface* sprite, SDL_Surface* frame)
{
    ForEachTile([&](int x, int y) {
        SDL_Rect to{x, y, kSprite, kSprite};
        SDL_BlitSurface(sprite, nullptr, frame, &to);
    });
}

// The sprite stretched to tiles of width x height over the frame through
// SDL_BlitScaled (nearest samples) in its blend mode.
inline void SdlScaledTiles(SDL_Surface* sprite, SDL_Surface* frame, int width, int height)
{
    ForEachTile(
        [&](int x, int y) {
            SDL_Rect to{x, y, width, height};
            SDL_BlitScaled(sprite, nullptr, frame, &to);
        },
        width, height);
}

// Times `ours` in the benchmark loop, then `theirs` as often; `reset` runs
// before each call of either and is not timed. Register with UseManualTime.
inline void SideBySide(benchmark::State& state, const std::function<void()>& ours,
                       const std::function<void()>& theirs, const std::function<void()>& reset = [] {})
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    for (auto _ : state)
    {
        reset();
        const auto start = Clock::now();
        ours();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        oursSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    double theirSeconds = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        reset();
        const auto start = Clock::now();
        theirs();
        benchmark::ClobberMemory();
        theirSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double count = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1000 / count;
    state.counters["sdl_ms"] = theirSeconds * 1000 / count;
    state.counters["x_sdl"] = theirSeconds / oursSeconds;
}

} // namespace blitscene
