#pragma once

// The triangle benchmarks' common work: a 256 x 256 sprite with alpha varied
// over its whole area, drawn as textured, alpha-blended quads tiling a
// 1024 x 768 target, each quad with its lower right corner moved a quarter
// pixel to the right so that no renderer can treat it as a rectangle blit;
// and the same quads through SDL2's software renderer as the reference.

#include "ReferenceRatio.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kQuadTargetWidth = 1024;
constexpr int kQuadTargetHeight = 768;
constexpr int kQuadSize = 256;
constexpr float kQuadSkew = 0.25f;
constexpr std::uint32_t kQuadBackground = 0xFF336699u;

// 0xAARRGGBB: every alpha from 0 to 255 across the sprite, in no pattern
// that keeps runs of one value.
inline std::vector<std::uint32_t> MakeQuadSprite()
{
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kQuadSize) * kQuadSize);
    for (int y = 0; y < kQuadSize; ++y)
        for (int x = 0; x < kQuadSize; ++x) {
            const std::uint32_t alpha = static_cast<std::uint32_t>((x * 3) ^ (y * 5)) & 0xFFu;
            texels[static_cast<std::size_t>(y * kQuadSize + x)] =
                alpha << 24 | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 |
                static_cast<std::uint32_t>(x ^ y);
        }
    return texels;
}

// The top-left corners of the quads tiling the target.
template <typename Visit>
void ForEachQuad(Visit visit)
{
    for (int y = 0; y < kQuadTargetHeight; y += kQuadSize)
        for (int x = 0; x < kQuadTargetWidth; x += kQuadSize)
            visit(x, y);
}

inline double QuadPixelsPerFrame()
{
    return static_cast<double>(kQuadTargetWidth) * kQuadTargetHeight;
}

// SDL2's software renderer drawing the quads into a surface of
// `targetFormat`: one geometry call per frame, then a flush, so each
// iteration does all the drawing. SDL's pixel centres lie at +0.5.
inline void RunSdlSkewedQuads(benchmark::State& state, Uint32 targetFormat, const std::string& key)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kQuadTargetWidth, kQuadTargetHeight, 32, targetFormat);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    std::vector<std::uint32_t> texels = MakeQuadSprite();
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kQuadSize, kQuadSize, 32,
                                                             kQuadSize * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = renderer && sprite ? SDL_CreateTextureFromSurface(renderer, sprite) : nullptr;
    if (texture == nullptr || SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0x33, 0x66, 0x99, 0xFF));
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        ForEachQuad([&](int x, int y) {
            const int first = static_cast<int>(vertices.size());
            const float left = static_cast<float>(x), top = static_cast<float>(y);
            const SDL_Color white{255, 255, 255, 255};
            vertices.push_back({{left, top}, white, {0, 0}});
            vertices.push_back({{left + kQuadSize, top}, white, {1, 0}});
            vertices.push_back({{left, top + kQuadSize}, white, {0, 1}});
            vertices.push_back({{left + kQuadSize + kQuadSkew, top + kQuadSize}, white, {1, 1}});
            for (int corner : {0, 1, 2, 1, 3, 2})
                indices.push_back(first + corner);
        });
        LoopTimer timer;
        for (auto _ : state) {
            if (SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size())) != 0 ||
                SDL_RenderFlush(renderer) != 0) {
                state.SkipWithError(SDL_GetError());
                break;
            }
            benchmark::DoNotOptimize(target->pixels);
            benchmark::ClobberMemory();
        }
        RecordReference(key, state, timer);
        state.counters["pixels"] =
            benchmark::Counter(QuadPixelsPerFrame() * static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate);
    }
    if (texture)
        SDL_DestroyTexture(texture);
    if (sprite)
        SDL_FreeSurface(sprite);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (target)
        SDL_FreeSurface(target);
}

} // namespace bench
