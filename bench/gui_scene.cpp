// One frame of the level scene's renderer list: 500 renderers spread over
// four planes and twenty draw levels, each updated, sorted into drawing
// order and drawn as a 48 by 48 picture into a 1024 by 768 frame. Items are
// renderers, so the rate reads as renderers per second.
#include "gui/level/BasicGameRenderer.h"
#include "gui/level/SceneRenderers.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int kRenderers = 500;

// A picture at a fixed spot that moves a little with time.
class PictureRenderer : public vantr::game::gui::BasicGameRenderer
{
public:
    PictureRenderer(Vorn::MemoryImage& picture, int index) : m_picture(picture)
    {
        plane = index % 4;
        level = (index * 7) % 20;
        m_x = float((index * 37) % 976);
        m_y = float((index * 53) % 720);
    }
    void draw(Vorn::Graphics& graphics) override { graphics.DrawImageF(m_picture, m_x, m_y); }
    void update(float seconds) override { m_x += seconds; }
    bool is_game_renderer() const override { return true; }

private:
    Vorn::MemoryImage& m_picture;
    float m_x;
    float m_y;
};

void BM_SceneFrame(benchmark::State& state)
{
    Vorn::MemoryImage picture;
    picture.Create(48, 48);
    std::fill(picture.GetBits(), picture.GetBits() + 48 * 48, 0xC0806040u);
    Vorn::MemoryImage frame;
    frame.Create(1024, 768);
    Vorn::Graphics graphics(&frame);
    vantr::game::gui::SceneRenderers renderers;
    for (int i = 0; i < kRenderers; ++i)
        renderers.add(std::make_shared<PictureRenderer>(picture, i));
    const auto keep = [](vantr::game::gui::BasicRenderer&) { return true; };
    for (auto _ : state) {
        const auto entries = renderers.update(0.033f, keep);
        vantr::game::gui::SceneRenderers::draw(graphics, entries.begin(), entries.end());
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * kRenderers);
}

} // namespace

BENCHMARK(BM_SceneFrame);
