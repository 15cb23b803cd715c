// Memory-image blits of the game's case: a sprite with varied alpha tiled
// over a whole frame, beside SDL_BlitSurface doing the same.
#include "BlitScene.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"

#include <cstring>

namespace {

using namespace blitscene;

struct MemoryScene
{
    std::vector<uint32_t> framePixels;
    Vorn::MemoryImage frame;
    Vorn::MemoryImage sprite;
    SurfacePtr sdlFrame;
    SurfacePtr sdlSprite;

    explicit MemoryScene(std::vector<uint32_t> pixels) : framePixels(std::move(pixels))
    {
        frame.SetBits(framePixels.data(), kFrameWidth, kFrameHeight, true);
        const std::vector<uint32_t> spritePixels = VariedPixels(kSprite, kSprite, 3);
        sprite.SetBits(spritePixels.data(), kSprite, kSprite, true);
        sprite.GetRLAlphaData();
        sdlFrame = MakeSurface(framePixels, kFrameWidth, kFrameHeight, SDL_PIXELFORMAT_ARGB8888);
        sdlSprite = MakeSurface(spritePixels, kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
    }

    void Draw(int mode)
    {
        ForEachTile([&](int x, int y) {
            frame.Blt(sprite, x, y, Vorn::Rect(0, 0, kSprite, kSprite), Vorn::Color::White, mode);
        });
    }

    // Puts the frame's first pixels back in both frames.
    void Reset()
    {
        std::memcpy(frame.GetBits(), framePixels.data(), framePixels.size() * 4);
        for (int y = 0; y < kFrameHeight; ++y)
            std::memcpy(static_cast<uint8_t*>(sdlFrame->pixels) + y * sdlFrame->pitch,
                        &framePixels[static_cast<size_t>(y) * kFrameWidth], kFrameWidth * 4);
    }
};

void BM_AlphaBlitOpaqueFrame(benchmark::State& state)
{
    MemoryScene scene(OpaqueFrame());
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_BLEND);
    SideBySide(
        state, [&] { scene.Draw(Vorn::DRAWMODE_NORMAL); },
        [&] { SdlTiles(scene.sdlSprite.get(), scene.sdlFrame.get()); });
}
BENCHMARK(BM_AlphaBlitOpaqueFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame's alpha changes with every blit, so it is put back each time.
void BM_AlphaBlitTranslucentFrame(benchmark::State& state)
{
    MemoryScene scene(TranslucentFrame());
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_BLEND);
    SideBySide(
        state, [&] { scene.Draw(Vorn::DRAWMODE_NORMAL); },
        [&] { SdlTiles(scene.sdlSprite.get(), scene.sdlFrame.get()); }, [&] { scene.Reset(); });
}
BENCHMARK(BM_AlphaBlitTranslucentFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Put back each time, or the frame would soon be saturated white.
void BM_AdditiveBlit(benchmark::State& state)
{
    MemoryScene scene(OpaqueFrame());
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_ADD);
    SideBySide(
        state, [&] { scene.Draw(Vorn::DRAWMODE_ADDITIVE); },
        [&] { SdlTiles(scene.sdlSprite.get(), scene.sdlFrame.get()); }, [&] { scene.Reset(); });
}
BENCHMARK(BM_AdditiveBlit)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
