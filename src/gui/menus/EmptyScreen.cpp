/*
 * Keeps a half-transparent black image the size of the screen, erases parts of it as tutor
 * tooltips are added, and draws it over the screen. Each on_calculate asks whether an added
 * control is still enabled; once none is, the screen pops itself and tells the tutor that the
 * showing is over. An empty list counts as closed too, so the controls have to be added before the
 * first on_calculate.
 */
#include "gui/menus/EmptyScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "vantr/ProfileScope.h"
#include "lumora/gui/Control.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vantr::game::gui {

namespace {

constexpr int kVeilAlpha = 128;

} // namespace

struct EmptyScreen::Impl
{
    // Not owned, and may be null: the screen then closes without reporting to anyone.
    Tutor* tutor;
    std::vector<std::shared_ptr<vantr::lumora::Control>> controls;
    Vorn::MemoryImage veil;
    bool closing = false;  // the pop is queued; the host is resumed once

    // Lightens the veil under `region` placed at (x, y): fully opaque
    // region pixels clear it, and overlapping regions multiply.
    void cut(Vorn::Image& region, int x, int y);
};

// Each veil pixel keeps the share of its alpha that the region leaves uncovered. From 128, a
// region alpha of 255 gives 0, and one of 128 gives 64; a second such region on the same spot
// gives 32.
void EmptyScreen::Impl::cut(Vorn::Image& region, int x, int y)
{
    // Drawn flat first, so that a strip of frames or a shared image yields plain pixels.
    Vorn::MemoryImage flat;
    flat.Create(region.GetWidth(), region.GetHeight());
    Vorn::Graphics(&flat).DrawImage(region, 0, 0);
    const std::uint32_t* source = flat.GetBits();
    std::uint32_t* bits = veil.GetBits();
    const int width = veil.GetWidth();
    // The loop bounds clip the region to the veil: with x = -10 the columns start at u = 10, and a
    // region wholly outside changes nothing.
    for (int v = std::max(0, -y); v < flat.GetHeight() && y + v < veil.GetHeight(); ++v) {
        for (int u = std::max(0, -x); u < flat.GetWidth() && x + u < width; ++u) {
            const int a = static_cast<int>(source[v * flat.GetWidth() + u] >> 24);
            std::uint32_t& pixel = bits[(y + v) * width + x + u];
            const auto alpha = static_cast<std::uint32_t>((pixel >> 24) * (255 - a) / 255.0 + 0.5);
            // The veil is pure black, so the alpha is the whole pixel.
            pixel = alpha << 24;
        }
    }
    veil.BitsChanged();
}

EmptyScreen::EmptyScreen(ScreenSystem* system, Tutor* tutor)
    : BasicScreen(system, "menu/empty_screen"), m(std::make_unique<Impl>())
{
    m->tutor = tutor;
    // The veil is this screen's darkness, with holes the modal layer could not have.
    set_modal_alpha(0);
    const math::Dimensions2<int> size = dimensions();
    m->veil.Create(size.width, size.height);
    m->veil.FillRect(Vorn::Rect(0, 0, size.width, size.height), Vorn::Color(0, 0, 0, kVeilAlpha),
                     Vorn::DRAWMODE_NORMAL);
}

EmptyScreen::~EmptyScreen() = default;

void EmptyScreen::add_control(const std::shared_ptr<vantr::lumora::Control>& child)
{
    control().add_control(*child);
    // The parent is handed a plain reference, so this shared pointer is what keeps the child alive
    // for the screen's lifetime.
    m->controls.push_back(child);
    if (const auto* tooltip = dynamic_cast<const TutorTooltip*>(child.get())) {
        const TutorTooltip::Region& region = tooltip->region_without_dark();
        if (region.image)
            m->cut(*region.image, region.x, region.y);
    }
}

void EmptyScreen::on_calculate()
{
    BasicScreen::on_calculate();
    const bool open = std::any_of(m->controls.begin(), m->controls.end(),
                                  [](const auto& control) { return control->is_enabled(); });
    if (open || m->closing)
        return;
    m->closing = true;
    screen_system()->pop_screen();
    if (!m->tutor)
        return;
    m->tutor->set_showing(false);
    // The lesson time is taken at closing, so the time spent reading does not count as time since
    // the last lesson.
    m->tutor->set_last_lesson_time(m->tutor->clock());
    m->tutor->resume_host();
}

void EmptyScreen::on_screen_control_draw(Vorn::Graphics* g)
{
    const ProfileScope scope("EmptyScreen::on_draw");
    BasicScreen::on_screen_control_draw(g);
    g->DrawImage(m->veil, 0, 0);
}

const Vorn::MemoryImage& EmptyScreen::veil() const
{
    return m->veil;
}

const std::vector<std::shared_ptr<vantr::lumora::Control>>& EmptyScreen::controls() const
{
    return m->controls;
}

} // namespace vantr::game::gui
