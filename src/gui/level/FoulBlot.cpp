/*
 * Covers the scene with a layer of randomly placed blots and lets the pointer wipe it clean.
 * Starting a foul closes the scene to clicks, paints the layer, counts its visible pixels and
 * hands it to a recording brush. Each update wipes from the last pointer position to the present
 * one and lowers the count by what vanished. The scene opens again when the count reaches zero or
 * the brush falls idle, and the brush state also decides whether anything is drawn.
 */
#include "gui/level/FoulBlot.h"

#include "gui/app/ImageCache.h"
#include "gui/render/BrushParams.h"
#include "gui/render/BrushEffect.h"
#include "gui/level/FoulDesktop.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<bool> g_debug_out("debug/@debug_out", false);

constexpr char kBlotImage[] = "data/Gui/Game/Fouls/FoulBlot/blot_";

// A brush for a skin without one: a soft disc a little larger than the pointer.
BrushParams fallback_brush()
{
    BrushParams brush;
    brush.size = 40.0f;
    brush.smooth_len = 10.0f;
    return brush;
}

// How many blots and how large, growing with the fouls of the level.
struct Growth
{
    int blots_start = 1;
    unsigned blots_inc_start = 1;
    unsigned blots_inc_finish = 3;
    int blots_inc = 1;
    float scale_start = 0.25f;
    unsigned scale_inc_start = 3;
    float scale_inc = 0.25f;

    // The defaults above double as fallbacks: a value missing from the skin leaves its member as
    // it was.
    explicit Growth(const std::string& path)
    {
        lumora::Skin& skin = *lumora::common_skin();
        const std::string blots = path + "/blots_num";
        blots_start = skin.int_value_or(blots, "start_value", blots_start);
        blots_inc_start = unsigned(skin.int_value_or(blots, "inc_start_time", int(blots_inc_start)));
        blots_inc_finish = unsigned(skin.int_value_or(blots, "inc_finish_time", int(blots_inc_finish)));
        blots_inc = skin.int_value_or(blots, "inc_value", blots_inc);
        const std::string scale = path + "/blot_scale";
        scale_start = skin.float_value_or(scale, "start_value", scale_start);
        scale_inc_start = unsigned(skin.int_value_or(scale, "inc_start_time", int(scale_inc_start)));
        scale_inc = skin.float_value_or(scale, "inc_value", scale_inc);
    }
};

int visible_pixels(Vorn::MemoryImage& image, int visible_alpha)
{
    const std::uint32_t* bits = image.GetBits();
    const int total = image.GetWidth() * image.GetHeight();
    // Alpha is the top byte of a pixel. A pixel exactly at the threshold still counts as visible.
    return int(std::count_if(bits, bits + total, [&](std::uint32_t p) { return int(p >> 24) >= visible_alpha; }));
}

} // namespace

struct FoulBlot::Impl_
{
    // The parameter is moved from first, so `growth` has to read the member. This relies on
    // `skin_path` being declared before `growth`.
    Impl_(FoulDesktop* desktop, std::string skin_path)
        : desktop(desktop), skin_path(std::move(skin_path)), growth(this->skin_path)
    {
        if (!brush_params.read_from_skin(this->skin_path + "/BrushParams")) {
            expect_failed("loaded");
            brush_params = fallback_brush();
        }
        visible_alpha = lumora::common_skin()->int_value_or(this->skin_path, "visible_pixel_alpha", 100);
    }

    int blot_images() const
    {
        int count = 0;
        // Images are numbered from 0 without gaps: with blot_0 and blot_1 present and blot_2
        // absent the count is 2, whatever follows.
        while (desktop->image_cache().load_image(kBlotImage + std::to_string(count)))
            ++count;
        return count;
    }
    // Blots as large as the layer have no room to be placed in and are left out.
    void place_blots(int count, float scale, int images);
    math::Point2<int> pointer() const
    {
        // Turns desktop coordinates into layer pixels: a pointer at (110, 60) over a layer at (10,
        // 20) gives (100, 40).
        const math::Point2<int> at = desktop->cursor_position();
        return {at.x - layer_position.x, at.y - layer_position.y};
    }

    FoulDesktop* desktop;
    std::string skin_path;
    Growth growth;
    unsigned starts = 0;
    std::shared_ptr<Vorn::MemoryImage> layer;
    math::Point2<int> layer_position;
    BrushEffect brush;
    BrushParams brush_params;
    int visible_alpha = 100;
    math::Point2<int> last_point;
    int delta = 0;
    int visible_count = 0;
};

void FoulBlot::Impl_::place_blots(int count, float scale, int images)
{
    Vorn::Graphics graphics(layer.get());
    // The test of `images` keeps the modulo below from dividing by zero.
    for (int i = 0; i < count && images > 0; ++i) {
        const int k = platform::rand() % images;
        const auto image = desktop->image_cache().load_image(kBlotImage + std::to_string(k));
        if (!image) {
            expect_failed("blot");
            continue;
        }
        // Sizes are rounded down: 150 pixels at a scale of 0.25 become 37.
        const int width = int(std::floor(float(image->GetWidth()) * scale));
        const int height = int(std::floor(float(image->GetHeight()) * scale));
        // What passes is smaller than the layer on both sides, so the modulos below have a divisor
        // of at least 1 and the blot lies wholly inside.
        if (width >= layer->GetWidth() || height >= layer->GetHeight())
            continue;
        const int r1 = platform::rand();
        const int r2 = platform::rand();
        const int y = r1 % (layer->GetHeight() - height);
        const int x = r2 % (layer->GetWidth() - width);
        graphics.DrawImageStretched(*image, x, y, width, height);
    }
}

FoulBlot::FoulBlot(FoulDesktop* desktop, std::string skin_path)
    : m(std::make_unique<Impl_>(desktop, std::move(skin_path)))
{
}

FoulBlot::~FoulBlot() = default;

int FoulBlot::blots_for(unsigned starts) const
{
    const Growth& g = m->growth;
    if (starts < g.blots_inc_start)
        return g.blots_start;
    // With the defaults, 2 starts give (2 - 1) * 1 + 1 = 2 blots, and 3 or more give 3.
    return int(std::min(starts, g.blots_inc_finish) - g.blots_inc_start) * g.blots_inc + g.blots_start;
}

float FoulBlot::scale_for(unsigned starts) const
{
    const Growth& g = m->growth;
    if (starts < g.scale_inc_start)
        return g.scale_start;
    // With the defaults the scale is 0.25 at 3 starts, 0.5 at 4 and 1.0 from 6 on, where the cap
    // holds it.
    return std::min(g.scale_start + g.scale_inc * float(starts - g.scale_inc_start), 1.0f);
}

void FoulBlot::start()
{
    // Raised before it is used, so the first foul is sized for a count of 1.
    ++m->starts;
    m->desktop->set_scene_accepts_clicks(false);
    const int count = blots_for(m->starts);
    const float scale = scale_for(m->starts);
    const int images = m->blot_images();
    if (!(count > 0 && scale > 0 && images > 0))
        expect_failed("num > 0 && scale > 0 && images_num > 0");

    const math::Box2<int> box = m->desktop->scene_box();
    m->layer = std::make_shared<Vorn::MemoryImage>();
    // At least one pixel each way, so an empty scene box still yields a layer.
    m->layer->Create(std::max(box.right - box.left, 1), std::max(box.bottom - box.top, 1));
    m->layer_position = {box.left, box.top};
    m->place_blots(count, scale, images);
    m->layer->BitsChanged();
    // Counted once all blots are painted, so overlapping ones are not counted twice. Updates
    // change this number only by differences.
    m->visible_count = visible_pixels(*m->layer, m->visible_alpha);

    m->brush.set_image(m->layer);
    // The wipe begins where the pointer stands now, so the first update does not draw a stroke
    // from an older position.
    m->last_point = m->pointer();
    m->brush.start_recording({float(m->last_point.x), float(m->last_point.y)}, m->brush_params, BrushEffect::kWipe);
}

void FoulBlot::reset_starts()
{
    m->starts = 0;
}

void FoulBlot::update(float seconds)
{
    if (m->brush.state() == BrushEffect::kIdle)
        return;
    const math::Point2<int> p = m->pointer();
    // The change is measured around this stroke alone, before and after wiping: 500 visible
    // pixels, then 380, make -120. Both counts need the same two points, so `last_point` moves on
    // only at the end.
    m->delta = -m->brush.count_pixels_near(m->last_point, p, m->visible_alpha);
    m->brush.record(seconds, {float(p.x), float(p.y)});
    m->delta += m->brush.count_pixels_near(m->last_point, p, m->visible_alpha);
    m->visible_count += m->delta;
    // An idle brush ends the foul even if pixels remain, so the scene cannot stay closed with
    // nothing left to wipe with.
    if (m->brush.state() == BrushEffect::kIdle || m->visible_count <= 0) {
        m->desktop->set_scene_accepts_clicks(true);
        m->brush.stop();
    }
    m->last_point = p;
}

void FoulBlot::draw(Vorn::Graphics& graphics)
{
    if (m->brush.state() == BrushEffect::kIdle)
        return;
    if (const auto& image = this->image())
        graphics.DrawImage(*image, m->layer_position.x, m->layer_position.y);
    else
        expect_failed("m->brush_effect.image()");
    // The debug switch outlines the scene box, and only while the foul is shown.
    if (g_debug_out.value()) {
        const math::Box2<int> box = m->desktop->scene_box();
        graphics.SetColor(Vorn::Color(255, 255, 255));
        graphics.DrawRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
}

unsigned FoulBlot::starts() const
{
    return m->starts;
}

int FoulBlot::visible_count() const
{
    return m->visible_count;
}

bool FoulBlot::shown() const
{
    return m->brush.state() != BrushEffect::kIdle;
}

const std::shared_ptr<Vorn::MemoryImage>& FoulBlot::image() const
{
    return m->brush.current_image();
}

} // namespace vantr::game::gui
