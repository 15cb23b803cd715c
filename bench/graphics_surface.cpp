// Display-surface blits of the game's case (a sprite with varied alpha tiled
// over a whole 32-bit or 5-6-5 surface, and stretches over it), beside SDL's
// software blitter doing the same.
#include "BlitScene.h"

#include "framework/graphics/ClampTables.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SurfaceBltWorker.h"
#include "framework/graphics/SurfaceNearestStretch.h"

#include "platform/display/PixelFormat.h"
#include "platform/display/SurfacePixels.h"

namespace {

using namespace blitscene;

// A surface in the display's format, the sprite's display-format copy and
// the same pixels as SDL surfaces.
struct SurfaceScene
{
    Vorn::NativeDisplay display;
    // The pixels that `surface` is built over by pointer: resizing this after the constructor
    // would leave the surface pointing at freed memory.
    std::vector<uint8_t> memory;
    std::unique_ptr<Vorn::ClampTables> clamps;
    std::unique_ptr<Vorn::LockedSurface> surface;
    Vorn::MemoryImage sprite;
    SurfacePtr first; // the frame's first pixels
    SurfacePtr sdlFrame;
    SurfacePtr sdlSprite;

    explicit SurfaceScene(const platform::PixelFormat& format)
    {
        // The format has to be set first, because the clamp tables and the sprite's native data
        // below are both made from `display`.
        display.SetPixelFormat(static_cast<int>(format.bit_count), format.red_mask, format.green_mask,
                               format.blue_mask);
        clamps = std::make_unique<Vorn::ClampTables>(display);
        // Rows are packed without padding: 1024 * 4 = 4096 bytes at 32 bits, 1024 * 2 = 2048 at
        // 5-6-5.
        const int pitch = kFrameWidth * format.bytes_per_pixel();
        memory.assign(static_cast<size_t>(pitch) * kFrameHeight, 0);
        surface = std::make_unique<Vorn::LockedSurface>(memory.data(), pitch, kFrameWidth, kFrameHeight,
                                                        static_cast<int>(format.bit_count), format.red_mask,
                                                        format.green_mask, format.blue_mask);
        // SDL's RGB888 keeps four bytes per pixel with the top one unused, so its rows have the
        // same layout as x8r8g8b8 and Reset can copy them byte for byte.
        const uint32_t sdlFormat = format.bit_count == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        first = MakeSurface(OpaqueFrame(), kFrameWidth, kFrameHeight, sdlFormat);
        SDL_SetSurfaceBlendMode(first.get(), SDL_BLENDMODE_NONE);
        sdlFrame = MakeSurface(OpaqueFrame(), kFrameWidth, kFrameHeight, sdlFormat);
        // Gives `memory`, zeroed until now, its first picture. It reads `surface`, `first` and
        // `sdlFrame`, so all three must exist by this point.
        Reset();
        const std::vector<uint32_t> spritePixels = VariedPixels(kSprite, kSprite, 3);
        sprite.SetBits(spritePixels.data(), kSprite, kSprite, true);
        // The results of these three calls are dropped. They are made here so that anything they
        // prepare on first use is not charged to the timed drawing.
        sprite.GetNativeAlphaData(display);
        sprite.GetRLAlphaData();
        sprite.GetRLAdditiveData(display);
        // Stays in ARGB8888 whatever the frame's format, since neither 5-6-5 nor RGB888 could hold
        // the alpha that the blend needs.
        sdlSprite = MakeSurface(spritePixels, kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
    }

    // Puts the first pixels back in both frames.
    void Reset()
    {
        // Goes row by row because SDL chooses its own pitch, which may be wider than the packed
        // rows of `memory`.
        for (int y = 0; y < kFrameHeight; ++y)
            std::memcpy(&memory[static_cast<size_t>(y) * static_cast<size_t>(surface->mPitch)],
                        static_cast<uint8_t*>(first->pixels) + y * first->pitch, static_cast<size_t>(surface->mPitch));
        // Both surfaces share one format and `first` has blending off, so this is a plain copy.
        SDL_BlitSurface(first.get(), nullptr, sdlFrame.get(), nullptr);
    }

    // The drawing lambdas call this for each tile, so building the worker is part of the time
    // measured: 4 x 3 = 12 times per frame with the 256-pixel sprite.
    Vorn::SurfaceBltWorker Worker() const { return Vorn::SurfaceBltWorker(*surface, display, *clamps); }
};

const Vorn::Rect kWholeSprite(0, 0, kSprite, kSprite);

void AlphaBlit(benchmark::State& state, const platform::PixelFormat& format)
{
    // No reset is handed to SideBySide, so each frame is blended over the result of the last one.
    // Blending only moves a channel towards the sprite's colour, so repeated passes do not drive
    // the frame to white as adding does.
    SurfaceScene scene(format);
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_BLEND);
    SideBySide(
        state,
        [&] {
            ForEachTile([&](int x, int y) {
                scene.Worker().RunLengthBlt(scene.sprite, x, y, kWholeSprite, Vorn::Color::White, false);
            });
        },
        [&] { SdlTiles(scene.sdlSprite.get(), scene.sdlFrame.get()); });
}

void BM_SurfaceAlphaBlit32(benchmark::State& state)
{
    AlphaBlit(state, platform::PixelFormat::x8r8g8b8());
}
// SideBySide sets each iteration's time itself; without UseManualTime the library would report its
// own measure of the loop, in which any reset is included.
BENCHMARK(BM_SurfaceAlphaBlit32)->UseManualTime()->Unit(benchmark::kMillisecond);

// The target has two bytes per pixel here while SDL's sprite keeps four, so SDL's side converts to
// 5-6-5 as it blends.
void BM_SurfaceAlphaBlit565(benchmark::State& state)
{
    AlphaBlit(state, platform::PixelFormat::r5g6b5());
}
BENCHMARK(BM_SurfaceAlphaBlit565)->UseManualTime()->Unit(benchmark::kMillisecond);

// Put back each time, or the frame would soon be saturated white.
void BM_SurfaceAdditiveBlit32(benchmark::State& state)
{
    SurfaceScene scene(platform::PixelFormat::x8r8g8b8());
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_ADD);
    // The reset runs before each call on both sides, so ours and SDL's start from the same picture
    // every time and its cost stays out of both figures.
    SideBySide(
        state,
        [&] {
            ForEachTile([&](int x, int y) {
                scene.Worker().AdditiveBlt(scene.sprite, x, y, kWholeSprite, Vorn::Color::White, false);
            });
        },
        [&] { SdlTiles(scene.sdlSprite.get(), scene.sdlFrame.get()); }, [&] { scene.Reset(); });
}
BENCHMARK(BM_SurfaceAdditiveBlit32)->UseManualTime()->Unit(benchmark::kMillisecond);

// The surface image's fast stretch: the sprite blended at twice its size,
// four times over the frame; SDL_BlitScaled (nearest) beside it.
void BM_SurfaceNearestStretch32(benchmark::State& state)
{
    SurfaceScene scene(platform::PixelFormat::x8r8g8b8());
    SDL_SetSurfaceBlendMode(scene.sdlSprite.get(), SDL_BLENDMODE_BLEND);
    // 512 x 384, so two tiles across and two down fill the frame; the 256 x 256 sprite grows 2
    // times in width and 1.5 times in height.
    const int w = kFrameWidth / 2, h = kFrameHeight / 2;
    SideBySide(
        state,
        [&] {
            ForEachTile(
                [&](int x, int y) {
                    Vorn::SurfaceNearestStretch::Draw(*scene.surface, scene.display, *scene.clamps, scene.sprite,
                                                      Vorn::Rect(x, y, w, h), Vorn::RectD(0, 0, kSprite, kSprite),
                                                      Vorn::Color::White, Vorn::DRAWMODE_NORMAL, false);
                },
                w, h);
        },
        [&] { SdlScaledTiles(scene.sdlSprite.get(), scene.sdlFrame.get(), w, h); });
}
BENCHMARK(BM_SurfaceNearestStretch32)->UseManualTime()->Unit(benchmark::kMillisecond);

// The surface blitter's stretching copy between two surfaces of one format:
// a 256 x 256 surface onto the whole frame; SDL_BlitScaled without blending.
void SurfaceCopyStretch(benchmark::State& state, const platform::PixelFormat& format, uint32_t sdlFormat)
{
    // `format` and `sdlFormat` must name the same pixel layout, as nothing here checks it; with
    // different pixel sizes the two sides would move different amounts of memory and the ratio
    // would mean little.
    platform::SurfacePixels frame(kFrameWidth, kFrameHeight, format);
    platform::SurfacePixels sprite(kSprite, kSprite, format);
    const std::vector<uint32_t> spritePixels = VariedPixels(kSprite, kSprite, 3);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
            sprite.write(x, y, spritePixels[static_cast<size_t>(y) * kSprite + x]);
    SurfacePtr sdlFrame = MakeSurface(OpaqueFrame(), kFrameWidth, kFrameHeight, sdlFormat);
    SurfacePtr sdlSprite = MakeSurface(spritePixels, kSprite, kSprite, sdlFormat);
    // MakeSurface turns blending off only on its temporary source, so the surface it returns needs
    // its own setting for a plain copy.
    SDL_SetSurfaceBlendMode(sdlSprite.get(), SDL_BLENDMODE_NONE);
    // Each call overwrites the whole frame, 4 times the sprite's width and 3 times its height, so
    // nothing carries over between iterations and no reset is needed.
    SideBySide(
        state, [&] { frame.copy(sprite, sprite.bounds(), frame.bounds(), frame.bounds(), nullptr); },
        [&] {
            // SDL writes the clipped rectangle back through this pointer, so a fresh one is made
            // for each call.
            SDL_Rect to{0, 0, kFrameWidth, kFrameHeight};
            SDL_BlitScaled(sdlSprite.get(), nullptr, sdlFrame.get(), &to);
        });
}

void BM_SurfaceCopyStretch32(benchmark::State& state)
{
    SurfaceCopyStretch(state, platform::PixelFormat::x8r8g8b8(), SDL_PIXELFORMAT_RGB888);
}
BENCHMARK(BM_SurfaceCopyStretch32)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurfaceCopyStretch565(benchmark::State& state)
{
    SurfaceCopyStretch(state, platform::PixelFormat::r5g6b5(), SDL_PIXELFORMAT_RGB565);
}
BENCHMARK(BM_SurfaceCopyStretch565)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
