/*
 * Prepares an object's pictures for the quad they are shown in, draws them, and answers hit tests
 * from the same prepared pixels. draw() gets an entry from presentation_cache(), which runs
 * build_images() on first use, on changed parameters or for a dirty area, and then records
 * m_presentation_last and m_position. The hit test, the bounds and the outline work from these
 * two, so they describe the last draw. Outlines and visible boxes are made on first demand and
 * dropped by a rebuild. m_presentation_last is a raw pointer into m_caches, so emptying the map
 * must clear it too.
 */
#include "gui/render/ObjDrawer.h"

#include "gui/app/ImageHelpers.h"
#include "gui/render/DesktopDrawerSource.h"
#include "gui/render/ObjContour.h"
#include "gui/render/Contour.h"
#include "gui/render/ObjShape.h"
#include "gui/render/QuadWarp.h"
#include "gui/render/RainDrawer.h"
#include "gui/render/Recolour.h"
#include "gui/render/VisiblePixel.h"
#include "logic/PresentationData.h"
#include "logic/ShadowData.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/AnimationRegularData.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

using math::Box2;
using math::Point2;

const LogChannel g_log("Pelmar.ObjDrawer", LogChannel::kInfo, 0);
const lumora::ConfigValueReadOnly<bool> g_draw_visible_box("debug/@draw_image_visible_box", false);

bool acceleration_3d()
{
    return lumora::user_config().get_bool("screen/@acceleration_3d", false);
}

float length(const Point2<float>& a, const Point2<float>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Largest minus smallest corner coordinate, in x and in y.
Point2<float> corner_extent(const logic::TextureQuad& params)
{
    float x0 = params.corners[0].x, x1 = x0, y0 = params.corners[0].y, y1 = y0;
    for (const Point2<float>& c : params.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x1 - x0, y1 - y0};
}

// The smallest x and the smallest y are taken separately, so the result need not be a corner
// itself: corners (5,0), (10,5), (5,10) and (0,5) give (0,0).
Point2<float> corner_min(const logic::TextureQuad& params)
{
    Point2<float> m = params.corners[0];
    for (const Point2<float>& c : params.corners) {
        m.x = std::min(m.x, c.x);
        m.y = std::min(m.y, c.y);
    }
    return m;
}

// A box turned inside out, such as left 8 and right 5, counts as empty as well.
bool box_empty(const logic::PresentationData::Box& box)
{
    return box.right - box.left < 1 || box.bottom - box.top < 1;
}

// Cuts toward zero rather than down: 3.9 becomes 3, and -0.9 becomes 0, not -1.
Point2<int> truncated(const Point2<float>& p)
{
    return {int(p.x), int(p.y)};
}

// The main skin supplies the frame layout when there is one; otherwise the layout is worked out
// from the image alone.
std::shared_ptr<lumora::AnimationData> frame_layout(Vorn::Image& image)
{
    if (lumora::Skin* main = lumora::skin())
        return main->animation_data(image);
    return std::make_shared<lumora::AnimationRegularData>(image);
}

bool has_image(const lumora::AnimationSpot& spot)
{
    return spot.frame_image() != nullptr;
}

} // namespace

// Animated pictures take their frame from the layout. A still one is a single frame covering the
// whole of image_cache, whose size is read from the image because a warped copy no longer has the
// source's size.
ObjDrawer::Frame ObjDrawer::PresentationCache::frame(int index) const
{
    if (has_image(spot) && animation_orig_data)
        return animation_orig_data->frame(unsigned(index));
    if (!QuadWarp::is_rectangle(params))
        expect_failed("params.is_rectangle()");
    VANTR_EXPECT(animation_orig_data);
    Frame still;
    if (image_cache)
        still.rect = {0, 0, image_cache->GetWidth(), image_cache->GetHeight()};
    return still;
}

int ObjDrawer::PresentationCache::current_frame_index() const
{
    return has_image(spot) ? spot.current_frame() : 0;
}

ObjDrawer::Frame ObjDrawer::PresentationCache::current_frame() const
{
    return frame(current_frame_index());
}

ObjDrawer::ObjDrawer(GameDesktop* desktop) : ObjDrawer(std::make_shared<DesktopDrawerSource>(desktop))
{
}

ObjDrawer::ObjDrawer(std::shared_ptr<DrawerSource> source) : m_source(std::move(source))
{
}

ObjDrawer::~ObjDrawer() = default;

std::shared_ptr<ObjDrawer::PresentationCache> ObjDrawer::presentation_cache(const std::string& name,
                                                                            const Params& params)
{
    std::shared_ptr<logic::PresentationData> data = m_source->presentation(name);
    if (!data)
        return {};
    // The map makes a null entry on first use, filled below through this reference. Later rebuilds
    // change the entry in place, so m_presentation_last stays valid across them. There is one
    // entry per name, so asking for the same name with two different quads in turn rebuilds it
    // each time.
    std::shared_ptr<PresentationCache>& cache = m_caches[name];
    if (cache) {
        const bool same = cache->params == params;
        if (same && box_empty(data->dirty_box))
            return cache;
        // A dirty area alone keeps image_full, and build_images() recolours that box into it.
        // Other parameters can change the whole picture, so the old one is dropped.
        if (!same)
            cache->image_full.reset();
    } else {
        cache = std::make_shared<PresentationCache>();
        cache->name = name;
        cache->presentation_data = data;
    }
    build_images(*cache, params);
    return cache;
}

void ObjDrawer::build_images(PresentationCache& cache, const Params& params)
{
    logic::PresentationData& data = *cache.presentation_data;
    const Image source = m_source->obj_image(cache.name);
    if (source) {
        // frame_layout() is handed nothing but the image, so the row count must be on it first.
        source->mNumRows = data.num_rows;
        cache.animation_orig_data = frame_layout(*source);
    } else {
        cache.animation_orig_data.reset();
    }
    if (source && !cache.animation_orig_data)
        expect_failed("!image_orig || cache->animation_orig_data");
    cache.params = params;
    cache.frames_visible_boxes.clear();
    cache.contours_frames.clear();
    // The spot was given a raw pointer to image_cache, so it lets go before that image is replaced
    // or released.
    cache.spot.set_image(nullptr);
    if (!source || !cache.animation_orig_data) {
        // Nothing to draw or to hit.
        cache.image_full.reset();
        cache.image_recoloured.reset();
        cache.image_cache.reset();
        return;
    }
    const logic::PresentationData::Box& box = data.dirty_box;
    recolour(cache.image_full, {box.left, box.top, box.right, box.bottom}, *source, RecolourParams::of(params));
    // The area has now been recoloured; if it stayed set, presentation_cache() would rebuild the
    // pictures on every call.
    data.dirty_box = {};

    const math::Dimensions2<int> frame_size = cache.animation_orig_data->frame_size();
    cache.frame_width = float(frame_size.width);
    cache.frame_height = float(frame_size.height);
    cache.image_recoloured = cache.image_full;
    QuadWarp::downscale(cache);

    const int frames = cache.animation_orig_data->frame_count();
    const auto& c = params.corners;
    // A picture is used as it is only when its quad is an unrotated rectangle within half a pixel
    // of the frame size. With a frame 64 wide, a side of 64.4 passes, while 65 goes to the warp.
    const bool plain = QuadWarp::is_rectangle(params) && params.angle == 0 &&
                       std::fabs(length(c[0], c[1]) - cache.frame_width) < 0.5f &&
                       std::fabs(length(c[1], c[2]) - cache.frame_height) < 0.5f;
    if (plain) {
        cache.image_cache = cache.image_recoloured;
        cache.offset = data.junction_point * params.scale;
        // An image in the spot is what marks a presentation as animated for the drawing and frame
        // code, so a one-frame picture leaves the spot empty and is drawn directly. An animation
        // needs a play time above zero.
        if (frames >= 2) {
            if (!(data.play_time > 0))
                expect_failed("presentation_data->play_time > 0");
            cache.spot.set_image(cache.image_cache.get());
            cache.spot.set_play_time(data.play_time);
            cache.spot.set_loop(data.animation_looped);
            cache.spot.set_hide_when_stopped(false);
            cache.spot.play();
        }
    } else {
        // Only a one-frame picture is expected here, so an animation has to be placed unrotated
        // and at its own frame size.
        if (frames != 1)
            expect_failed("!cache->animation_orig_data || cache->animation_orig_data->frames_num() == 1");
        QuadWarp::warp(cache);
    }
}

void ObjDrawer::draw(Vorn::Graphics& graphics, const std::string& name, const Point2<float>& point,
                     const Params& params, bool draw_contour_flag)
{
    const std::shared_ptr<PresentationCache> cache = presentation_cache(name, params);
    // An object switching to an animation sees it from its start.
    if (cache && cache.get() != m_presentation_last && has_image(cache->spot))
        cache->spot.play();
    // Stored even when null: after an unknown name the hit test and the bounds answer empty
    // instead of describing the previous picture.
    m_presentation_last = cache.get();
    if (!cache)
        return;
    if (cache->image_cache) {
        m_drawn = true;
        // The junction point has to land on `point`, so the picture starts that far before it:
        // point x 300 with offset x 40 gives 260.
        m_position = point - cache->offset;
        VANTR_EXPECT(cache->presentation_data);
        switch (cache->presentation_data ? cache->presentation_data->out_type : logic::OutType::usual) {
        case logic::OutType::usual:
            draw_usual(graphics, *cache);
            break;
        case logic::OutType::cyclic:
            draw_cyclic(graphics, *cache);
            break;
        case logic::OutType::rain:
            draw_rain(graphics, *cache);
            break;
        }
    }
    if (draw_contour_flag)
        draw_contour(graphics, *cache);
    if (g_draw_visible_box.value()) {
        const Box2<float> box = visible_box();
        graphics.SetColor({255, 255, 255, 255});
        graphics.DrawRect(int(box.left), int(box.top), int(box.right - box.left), int(box.bottom - box.top));
    }
}

void ObjDrawer::draw_usual(Vorn::Graphics& graphics, PresentationCache& cache)
{
    const bool animated = has_image(cache.spot);
    if (acceleration_3d()) {
        if (animated) {
            cache.spot.set_fractional_position(m_position);
            cache.spot.draw(&graphics);
        } else {
            graphics.DrawImageF(*cache.image_cache, m_position.x, m_position.y);
        }
        return;
    }
    // Software drawing keeps to whole pixels.
    const Point2<int> at = truncated(m_position);
    if (animated) {
        cache.spot.set_position(at);
        cache.spot.draw(&graphics);
    } else {
        graphics.DrawImage(*cache.image_cache, at.x, at.y);
    }
}

// Draws two copies side by side, clipped to the output window, so that the picture seems to scroll
// round. With window and picture both 200 wide and a phase of 0.25 the shift is 50: the copies
// start at -150 and 50 from the window's left edge and cover it between them. A picture narrower
// than the window would leave a gap at some phases.
void ObjDrawer::draw_cyclic(Vorn::Graphics& graphics, PresentationCache& cache)
{
    const Point2<int> window_at = truncated(m_position);
    const Point2<int> size = cache.presentation_data->cyclic_out_data.output_size;
    const Vorn::Rect window(window_at.x, window_at.y, size.x, size.y);
    const float shift = m_cycle_phase * float(size.x);
    Vorn::Image& image = *cache.image_cache;
    draw_image(graphics, window, image, {m_position.x + shift - float(image.GetWidth()), m_position.y});
    draw_image(graphics, window, image, {m_position.x + shift, m_position.y});
}

void ObjDrawer::draw_rain(Vorn::Graphics& graphics, PresentationCache& cache)
{
    // Made on the first rain draw and not in build_images(), because it takes m_position, which
    // draw() has only just set.
    if (!m_rain_drawer)
        m_rain_drawer =
            std::make_shared<RainDrawer>(*m_source, cache.image_cache, m_position, cache.presentation_data);
    if (VANTR_EXPECT(m_rain_drawer))
        m_rain_drawer->draw(graphics);
}

void ObjDrawer::draw_contour(Vorn::Graphics& graphics, PresentationCache& cache)
{
    if (!cache.image_cache)
        return;
    // build_images() empties the list, so outlines are remade after a rebuild and cost nothing for
    // an object that is never outlined.
    if (cache.contours_frames.empty())
        build_contours(cache);
    const int index = cache.current_frame_index();
    // The cast turns a negative index into a huge one, so this single test rejects both ends.
    if (unsigned(index) >= cache.contours_frames.size()) {
        expect_failed("(UInt)frame_index < cache->contours_frames.size()");
        return;
    }
    if (!cache.contours_frames[std::size_t(index)])
        return;
    const int width = drawer_contour_params().width;
    const Frame frame = cache.current_frame();
    // The drawing mode belongs to the shared graphics object, so it is put back once the outline
    // is drawn.
    const int mode = graphics.GetDrawMode();
    graphics.SetDrawMode(1);
    // The outline image starts one outline width left of and above its frame: with a frame offset
    // of 4 and a width of 3 it is drawn at m_position.x + 1.
    graphics.DrawImageF(*cache.contours_frames[std::size_t(index)], m_position.x + float(frame.offset.x - width),
                        m_position.y + float(frame.offset.y - width));
    graphics.SetDrawMode(mode);
}

// Makes one outline image per frame, at the frame's own index. draw_contour() reads the width
// again to place them, so the skin's value has to stay the same for as long as these images are
// kept.
void ObjDrawer::build_contours(PresentationCache& cache)
{
    if (!VANTR_EXPECT(cache.animation_orig_data))
        return;
    const ContourParams params = drawer_contour_params();
    const int frames = cache.animation_orig_data->frame_count();
    cache.contours_frames.resize(std::size_t(std::max(frames, 0)));
    for (int i = 0; i < frames; ++i)
        cache.contours_frames[std::size_t(i)] =
            create_contour(*cache.image_cache, cache.frame(i).rect, cache.params.alpha, params, params.width,
                           params.alpha_0, params.alpha_1, false);
}

// Finds for each frame the smallest box around its visible pixels, relative to the drawer's
// position, so the boxes survive a move of the object. It appends to the list, so it must start
// with an empty one; visible_box() sees to that.
void ObjDrawer::build_visible_boxes(PresentationCache& cache)
{
    if (!cache.animation_orig_data) {
        expect_failed("m_presentation_last->animation_orig_data");
        return;
    }
    Vorn::MemoryImage& image = *cache.image_cache;
    const std::uint32_t* bits = image.GetBits();
    const int width = image.GetWidth();
    const float alpha = cache.params.alpha;
    const int frames = cache.animation_orig_data->frame_count();
    for (int i = 0; i < frames; ++i) {
        const Frame frame = cache.frame(i);
        // Cut to the image, because the searches below index its pixels directly.
        const Box2<int> r = {std::max(frame.rect.left, 0), std::max(frame.rect.top, 0),
                             std::min(frame.rect.right, width), std::min(frame.rect.bottom, image.GetHeight())};
        const auto column_seen = [&](int x) {
            for (int y = r.top; y < r.bottom; ++y)
                if (is_visible_pixel(bits[y * width + x], alpha))
                    return true;
            return false;
        };
        const auto row_seen = [&](int y) {
            for (int x = r.left; x < r.right; ++x)
                if (is_visible_pixel(bits[y * width + x], alpha))
                    return true;
            return false;
        };
        // Each side moves inward until it meets a visible pixel. For a frame spanning columns 64
        // to 128 whose visible ones are 70 to 99, l stops at 70 and rr at 100; with a frame offset
        // of 5 the stored box runs from 11 to 41. A frame with nothing visible ends as a box of
        // zero size.
        int l = r.left, t = r.top, rr = r.right, b = r.bottom;
        while (l < r.right && !column_seen(l))
            ++l;
        while (t < r.bottom && !row_seen(t))
            ++t;
        while (rr > l && !column_seen(rr - 1))
            --rr;
        while (b > t && !row_seen(b - 1))
            --b;
        const Point2<int> o = frame.offset;
        cache.frames_visible_boxes.push_back({o.x + l - r.left, o.y + t - r.top, o.x + rr - r.left, o.y + b - r.top});
    }
}

void ObjDrawer::draw_shadow(Vorn::Graphics& graphics, const std::string& shadow_name, const Point2<float>& point,
                            const Params& params)
{
    // Name and parameters together are the key of the one kept shadow picture; a change in either
    // loads and recolours it again.
    if (shadow_name != m_shadow_name || !(params == m_shadow_params)) {
        m_shadow_image.reset();
        const std::shared_ptr<logic::ShadowData> shadow = m_source->shadow(shadow_name);
        const Image loaded = shadow ? m_source->shadow_image(shadow_name) : nullptr;
        if (loaded) {
            m_shadow_name = shadow_name;
            m_shadow_params = params;
            recolour(m_shadow_image, {}, *loaded, RecolourParams::of(params));
            m_shadow_spot.set_image(m_shadow_image.get());
            m_shadow_spot.play();
        } else {
            // Clearing the key after a failed load lets a later draw with the same shadow name try
            // again.
            m_shadow_name.clear();
            m_shadow_params = Params();
            m_shadow_spot.set_image(nullptr);
            m_shadow_spot.stop();
        }
    }
    if (!m_shadow_image)
        return;
    // Angle and scale are applied by the spot at drawing time; the shadow's pixels are only
    // recoloured, not warped.
    m_shadow_spot.set_angle(m_shadow_params.angle);
    m_shadow_spot.set_scale(m_shadow_params.scale);
    m_shadow_spot.set_fractional_position(point);
    m_shadow_spot.draw(&graphics);
}

void ObjDrawer::update(float seconds)
{
    if (m_presentation_last) {
        if (has_image(m_presentation_last->spot))
            m_presentation_last->spot.update(seconds);
        const auto& data = m_presentation_last->presentation_data;
        // A cycle time of zero means no scrolling and would otherwise divide by zero. With a cycle
        // of 4 seconds, a step of 1 second adds 0.25, so a phase of 0.9 becomes 1.15 and wraps to
        // 0.15.
        if (data && data->out_type == logic::OutType::cyclic && data->cyclic_out_data.cycle_time > 0) {
            m_cycle_phase += seconds / data->cyclic_out_data.cycle_time;
            // A phase of exactly 1 stays: the picture has gone round once.
            while (m_cycle_phase > 1)
                m_cycle_phase -= 1;
        }
    }
    if (m_rain_drawer)
        m_rain_drawer->update(seconds);
}

// The prepared pictures stay. As the next draw finds no last entry, an animation then starts again
// from its beginning.
void ObjDrawer::reset()
{
    m_presentation_last = nullptr;
}

// Forgets the last entry along with the map that owned it, since the raw pointer could otherwise
// dangle. The scroll phase and the rain drawer are kept.
void ObjDrawer::clear_caches()
{
    m_caches.clear();
    m_presentation_last = nullptr;
    m_shadow_image.reset();
    m_shadow_name.clear();
    m_shadow_params = Params();
    m_shadow_spot.set_image(nullptr);
}

std::shared_ptr<ObjShape> ObjDrawer::create_shape()
{
    return std::make_shared<ObjShape>(*this);
}

ObjDrawer::Image ObjDrawer::current_image() const
{
    return m_presentation_last ? m_presentation_last->image_cache : nullptr;
}

// m_drawn tells that some draw has set m_position. It is not cleared again; after reset() it is
// the null m_presentation_last that makes this false.
bool ObjDrawer::is_valid() const
{
    return m_presentation_last && m_presentation_last->image_recoloured && m_presentation_last->image_cache &&
           m_drawn;
}

// Covers the whole quad, transparent parts included, unlike visible_box(): corners spanning 80 by
// 50 at position (10,20) give (10,20) to (90,70).
Box2<float> ObjDrawer::bounds() const
{
    if (!m_presentation_last || !m_presentation_last->image_cache || !m_drawn)
        return {};
    const Point2<float> extent = corner_extent(m_presentation_last->params);
    return {m_position.x, m_position.y, m_position.x + extent.x, m_position.y + extent.y};
}

// Picks the box of the frame showing now, so for an animation the result can change from frame to
// frame.
Box2<float> ObjDrawer::visible_box()
{
    if (!m_presentation_last || !m_presentation_last->image_cache)
        return {};
    PresentationCache& cache = *m_presentation_last;
    if (cache.frames_visible_boxes.empty())
        build_visible_boxes(cache);
    const int index = cache.current_frame_index();
    if (unsigned(index) >= cache.frames_visible_boxes.size()) {
        expect_failed("(UInt)frame_index < m_presentation_last->frames_visible_boxes.size()");
        return {};
    }
    const Box2<int>& box = cache.frames_visible_boxes[std::size_t(index)];
    return {m_position.x + float(box.left), m_position.y + float(box.top), m_position.x + float(box.right),
            m_position.y + float(box.bottom)};
}

// Maps the point back to a pixel of the current frame and tests that pixel. With the drawer at x
// 100, a frame offset of 5 and a frame starting at column 64, a point at x 110.7 is 10 pixels in,
// 5 past the offset, and so tests column 69.
bool ObjDrawer::contains(const Point2<float>& point) const
{
    if (!m_presentation_last || !m_presentation_last->image_cache || !m_drawn)
        return false;
    const PresentationCache& cache = *m_presentation_last;
    if (!cache.animation_orig_data)
        expect_failed("m_presentation_last->animation_orig_data");
    const Frame frame = cache.current_frame();
    // Truncation: a point just left of the picture still hits its first column.
    const int dx = int(point.x - m_position.x) - frame.offset.x;
    const int dy = int(point.y - m_position.y) - frame.offset.y;
    const int x = frame.rect.left + dx;
    const int y = frame.rect.top + dy;
    const Vorn::MemoryImage& image = *cache.image_cache;
    if (x < frame.rect.left || x >= frame.rect.right || y < frame.rect.top || y >= frame.rect.bottom)
        return false;
    // The layout's frame rectangle may reach past the prepared image, where there is no pixel to
    // read.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const std::uint32_t* bits = const_cast<Vorn::MemoryImage&>(image).GetBits();
    return is_visible_pixel(bits[y * image.GetWidth() + x], cache.params.alpha);
}

// Turns a point in source frame pixels into level coordinates. In a 200 by 100 frame the point
// (50,25) becomes the fractions (0.25,0.25), which the quad then maps.
Point2<float> ObjDrawer::image_point_to_screen(const Point2<float>& point) const
{
    if (!is_valid())
        return {};
    const PresentationCache& cache = *m_presentation_last;
    // Without a frame size the fractions would divide by zero, so the picture's own position
    // stands in.
    if (cache.frame_width <= 0 || cache.frame_height <= 0)
        return m_position;
    const Params& params = cache.params;
    const Point2<float> mapped = params.map_point({point.x / cache.frame_width, point.y / cache.frame_height},
                                                  cache.frame_width, cache.frame_height);
    // The quad's smallest x and y correspond to m_position, so they are taken off before the
    // position is added.
    return mapped + m_position - corner_min(params);
}

} // namespace vantr::game::gui
