// Rotated and stretched memory-image blits of the game's case (a sprite with
// varied alpha, over a whole frame), beside SDL's nearest-sample
// equivalents: the software renderer's rotated copy and SDL_BlitScaled.
#include "BlitScene.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"

namespace {

using namespace blitscene;

// Both sides start from the same pixels, as the generators use fixed seeds. No copy of the first
// frame is kept, so the benchmarks below draw over their own earlier results.
struct TransformScene
{
    Vorn::MemoryImage frame;
    Vorn::MemoryImage sprite;
    SurfacePtr sdlFrame;
    SurfacePtr sdlSprite;

    TransformScene()
    {
        const std::vector<uint32_t> framePixels = OpaqueFrame();
        frame.SetBits(framePixels.data(), kFrameWidth, kFrameHeight, true);
        const std::vector<uint32_t> spritePixels = VariedPixels(kSprite, kSprite, 3);
        sprite.SetBits(spritePixels.data(), kSprite, kSprite, true);
        sdlFrame = MakeSurface(framePixels, kFrameWidth, kFrameHeight, SDL_PIXELFORMAT_ARGB8888);
        sdlSprite = MakeSurface(spritePixels, kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdlSprite.get(), SDL_BLENDMODE_BLEND);
    }
};

const Vorn::Rect kWholeSprite(0, 0, kSprite, kSprite);
const Vorn::Rect kWholeFrame(0, 0, kFrameWidth, kFrameHeight);
// In radians, about 34.4 degrees.
constexpr double kAngle = 0.6;

// Each tile of the frame drawn turned about its centre.
void BM_RotatedBlit(benchmark::State& state)
{
    TransformScene scene;
    // Draws straight into the pixels of `sdlFrame`, so the scene must outlive the renderer.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(scene.sdlFrame.get());
    // SDL reads this hint when a texture is created, so it has to come before the next call.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scene.sdlSprite.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SideBySide(
        state,
        [&] {
            // A turned tile spans about 256 * (cos 0.6 + sin 0.6) = 356 pixels each way, so it
            // overlaps its neighbours and reaches past the frame at the borders.
            ForEachTile([&](int x, int y) {
                scene.frame.BltRotated(scene.sprite, static_cast<float>(x), static_cast<float>(y), kWholeSprite,
                                       kWholeFrame, Vorn::Color::White, Vorn::DRAWMODE_NORMAL, kAngle, kSprite / 2,
                                       kSprite / 2);
            });
        },
        [&] {
            ForEachTile([&](int x, int y) {
                const SDL_Rect to{x, y, kSprite, kSprite};
                // SDL takes degrees, clockwise, hence the conversion and the sign. The null centre
                // means the middle of `to`, the same 128, 128 that BltRotated is given.
                SDL_RenderCopyEx(renderer, texture, nullptr, &to, -kAngle * 180 / M_PI, nullptr, SDL_FLIP_NONE);
            });
            // SDL may queue render commands; flushing here keeps their drawing inside the timed
            // call.
            SDL_RenderFlush(renderer);
        });
    // Destroying the renderer would also free its textures, so the texture goes first.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_RotatedBlit)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sprite stretched to tiles of w x h covering the frame.
void Stretch(benchmark::State& state, bool fast)
{
    TransformScene scene;
    // Both sizes registered below divide the frame evenly: 512 x 384 gives 4 tiles and 128 x 96
    // gives 64. Other sizes could leave tiles hanging over the edge.
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SideBySide(
        state,
        [&] {
            ForEachTile(
                [&](int x, int y) {
                    // `fast` changes only this side; SDL's side takes nearest samples either way,
                    // so x_sdl for the two benchmarks is measured against the same reference.
                    scene.frame.StretchBlt(scene.sprite, Vorn::Rect(x, y, w, h), kWholeSprite, kWholeFrame,
                                           Vorn::Color::White, Vorn::DRAWMODE_NORMAL, fast);
                },
                w, h);
        },
        [&] { SdlScaledTiles(scene.sdlSprite.get(), scene.sdlFrame.get(), w, h); });
}

// Enlarging and shrinking take different resampling paths.
void BM_FilteredStretch(benchmark::State& state)
{
    Stretch(state, false);
}
BENCHMARK(BM_FilteredStretch)->Args({512, 384})->Args({128, 96})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NearestStretch(benchmark::State& state)
{
    Stretch(state, true);
}
BENCHMARK(BM_NearestStretch)->Args({512, 384})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
