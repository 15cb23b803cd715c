/*
 * Builds the darkness in stages: rebuild copies the current path's original into m_lit, cuts the
 * lit sources and the fixed points into it, and copies the result to m_torch; draw then adds the
 * torch and puts the layer on the scene. Calls that change lights or the darkening end in rebuild,
 * which does nothing while no darkening is set. draw also rebuilds when the destination needs the
 * other path or a lit object's light has moved. m_path picks both the base image and the way apply
 * cuts, so a new path needs a new layer.
 */
#include "gui/render/Lighting.h"

#include "gui/app/GameAppBase.h"
#include "gui/render/ObjShape.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/PresentationData.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>

namespace vantr::game::gui {

namespace {

// The average of red, green and blue from which a light's pixel clears the darkness on the
// software path.
const lumora::ConfigValueReadOnly<int> g_color_threshold("Lighting/@software_lighting_color_threshold", 30);

constexpr char kLightPoint[] = "gui//images//LightSource";

// Read afresh on each call, so a changed setting takes effect at the next draw.
bool software_chosen()
{
    return !lumora::user_config().get_bool("screen/@acceleration_3d", false);
}

// Works on a copy, because cuts cannot be undone and the original is needed for the next rebuild.
std::shared_ptr<Vorn::MemoryImage> layer_of(const Vorn::MemoryImage& base)
{
    auto layer = std::make_shared<Vorn::MemoryImage>(base);
    layer->SetImageMode(true, true);
    return layer;
}

} // namespace

// The setting gives only a first guess at the path; draw corrects it once the real destination is
// known.
Lighting::Lighting(GameDesktop& desktop) : m_desktop(desktop), m_path(software_chosen() ? kSoftware : kHardware)
{
    m_original[kSoftware] = lumora::skin()->image_by_path("data//Gui//Images//darkening_software");
}

Lighting::~Lighting() = default;

void Lighting::set_darkening(const std::string& image_path)
{
    m_original[kHardware] = image_path.empty() ? nullptr : lumora::skin()->image_by_path(image_path);
    // The old layers go first, so that turning the darkening off leaves nothing to draw. Sources
    // and light points are kept.
    m_lit.reset();
    m_torch.reset();
    m_shown.reset();
    if (!m_original[kHardware])
        return;
    if (!m_original[kSoftware]) {
        expect_failed("m_lighting_original[software]");
    } else {
        if (m_original[kSoftware]->GetWidth() != m_original[kHardware]->GetWidth())
            expect_failed("m_lighting_original[software]->GetWidth() == m_lighting_original[hardware]->GetWidth()");
        if (m_original[kSoftware]->GetHeight() != m_original[kHardware]->GetHeight())
            expect_failed("m_lighting_original[software]->GetHeight() == m_lighting_original[hardware]->GetHeight()");
    }
    // The layer matches the path from the start, lights or not.
    rebuild();
}

void Lighting::add_light_point(const math::Point2<int>& point)
{
    // Kept even without a darkening, so the point counts as soon as one is set.
    m_points.push_back(point);
    rebuild();
}

void Lighting::remove_light_point(const math::Point2<int>& point)
{
    // Drops every equal point: one added twice is gone after a single removal.
    m_points.erase(std::remove(m_points.begin(), m_points.end(), point), m_points.end());
    rebuild();
}

void Lighting::on_init_game_objs()
{
    const ProfileScope scope("Lighting::on_init_game_objs()");
    // Sources are gathered only while a darkening is set, so set_darkening has to come before this
    // call.
    if (!has_darkening())
        return;
    m_sources.clear();
    for (const std::shared_ptr<logic::Obj>& obj : m_desktop.game().objs()) {
        auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj);
        if (!material)
            continue;
        const std::shared_ptr<const logic::PresentationData> presentation = material->presentation_curr();
        // Sources that are out are listed too, and rebuild skips them until they are lit. The zero
        // corner is a placeholder that rebuild fills in.
        if (presentation && presentation->light_source)
            m_sources.push_back({material, {0, 0}});
    }
    rebuild();
}

void Lighting::on_light_source_changed(const logic::MaterialObj& obj)
{
    if (!has_darkening())
        return;
    const bool known = std::any_of(m_sources.begin(), m_sources.end(),
                                   [&](const Source& source) { return source.obj.lock().get() == &obj; });
    // The list needs a weak pointer but the caller passes a reference, so the owning pointer is
    // looked up among the game's objects. The matching address already proves the type, which is
    // why a static cast will do.
    if (!known)
        for (const std::shared_ptr<logic::Obj>& candidate : m_desktop.game().objs())
            if (candidate.get() == &obj)
                m_sources.push_back({std::static_pointer_cast<logic::MaterialObj>(candidate), {0, 0}});
    rebuild();
}

bool Lighting::lit(const logic::MaterialObj& obj) const
{
    if (!obj.light_on())
        return false;
    const std::shared_ptr<const logic::PresentationData> presentation = obj.presentation_curr();
    return presentation && presentation->light_source;
}

// Without a mask on the object's place this reads light_source unchecked, so callers test lit()
// first.
std::shared_ptr<Vorn::MemoryImage> Lighting::light_image(const logic::MaterialObj& obj)
{
    const std::string& mask = obj.position().mask_source();
    if (!mask.empty())
        return m_images.load_image(game_app().data_path("gui//lightings//" + mask), true);
    return m_images.load_image(game_app().data_path("gui//" + obj.presentation_curr()->light_source->lighting_image),
                               true);
}

// Gives the top left corner for the light's image. With the fire at (400, 300) on screen, a
// lighting centre 20 right of the fire point and a scale of 0.5, the centre is (410, 300), and a
// 200 by 100 cel starts at (310, 250).
math::Point2<int> Lighting::light_position(const logic::MaterialObj& obj)
{
    // A place's own light covers the screen.
    if (!obj.position().mask_source().empty())
        return {0, 0};
    const std::shared_ptr<const logic::PresentationData> presentation = obj.presentation_curr();
    const std::shared_ptr<Vorn::MemoryImage> image = light_image(obj);
    if (!image) {
        LogChannel::start_line(LogChannel::unnamed_info(), "Could not load light_source for presentation name: ")
            << presentation->file_name << " image_fname = " << presentation->light_source->lighting_image;
        return {0, 0};
    }
    const math::Point2<float>& fire = presentation->light_source->fire_point;
    math::Point2<float> on_screen;
    if (const auto* shape = dynamic_cast<const ObjShape*>(obj.shape().get())) {
        on_screen = shape->image_point_to_screen(fire);
    } else {
        // Without an ObjShape the image's corner is the object's position less its junction point,
        // and the fire point is counted from there.
        const math::Point2<float> at = level_position(m_desktop.game(), obj.position());
        on_screen = {at.x - presentation->junction_point.x + fire.x, at.y - presentation->junction_point.y + fire.y};
    }
    const float scale = obj.position().image_quad().scale;
    const math::Point2<float> centre{on_screen.x + (presentation->lighting_center.x - fire.x) * scale,
                                     on_screen.y + (presentation->lighting_center.y - fire.y) * scale};
    const Vorn::Rect cel = image->GetCelRect(0);
    return {int(centre.x) - cel.mWidth / 2, int(centre.y) - cel.mHeight / 2};
}

// Cuts the light to the layer first: a cel 100 wide placed at x = -20 covers columns 0 to 79 and
// is read from its column 20.
void Lighting::apply(Vorn::MemoryImage& layer, Vorn::MemoryImage& light, const math::Point2<int>& top_left) const
{
    const Vorn::Rect cel = light.GetCelRect(0);
    const int left = std::max(top_left.x, 0);
    const int top = std::max(top_left.y, 0);
    const int right = std::min(top_left.x + cel.mWidth, layer.GetWidth());
    const int bottom = std::min(top_left.y + cel.mHeight, layer.GetHeight());
    if (left >= right || top >= bottom)
        return;
    // Here light brightens the darkening image itself, so the later multiply takes less from the
    // scene.
    if (m_path == kHardware) {
        const Vorn::Rect source(cel.mX + left - top_left.x, cel.mY + top - top_left.y, right - left, bottom - top);
        layer.Blt(light, left, top, source, Vorn::Color::White, Vorn::DRAWMODE_ADDITIVE);
        return;
    }
    const ProfileScope scope("apply_torch_to_alpha");
    uint32_t* target = layer.GetBits();
    const uint32_t* source = light.GetBits();
    if (!target || !source)
        return;
    const int threshold = g_color_threshold.value();
    const int width = layer.GetWidth();
    const int light_width = light.GetWidth();
    for (int y = top; y < bottom; ++y) {
        const uint32_t* from = source + std::size_t(cel.mY + y - top_left.y) * std::size_t(light_width) +
                               std::size_t(cel.mX + left - top_left.x);
        uint32_t* to = target + std::size_t(y) * std::size_t(width) + std::size_t(left);
        for (int x = left; x < right; ++x, ++from, ++to) {
            const uint32_t p = *from;
            // At the default threshold of 30, a pixel of (60, 30, 0) averages 30 and clears the
            // darkness, while (60, 29, 0) comes to 29 and leaves it. There is no partial clearing.
            const int average = int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            if (average >= threshold)
                *to &= 0x00FFFFFFu;
        }
    }
    // The pixels were written directly, so the image has to be told that anything made from them
    // is stale.
    layer.BitsChanged();
}

void Lighting::apply_at_centre(Vorn::MemoryImage& layer, const math::Point2<int>& centre)
{
    const std::shared_ptr<Vorn::MemoryImage> light = m_images.load_image(game_app().data_path(kLightPoint), true);
    if (!light)
        return;
    const Vorn::Rect cel = light->GetCelRect(0);
    apply(layer, *light, {centre.x - cel.mWidth / 2, centre.y - cel.mHeight / 2});
}

void Lighting::rebuild()
{
    if (!has_darkening())
        return;
    // Without the alpha darkening (logged when the level's was set) the
    // multiply image would hide the scene: nothing is drawn then.
    const std::shared_ptr<Vorn::MemoryImage>& base = m_original[m_path];
    if (!base) {
        m_lit.reset();
        m_torch.reset();
        return;
    }
    // Starts again from the original each time, since a light that went out can't be taken back
    // out of the old layer.
    m_lit = layer_of(*base);
    for (Source& source : m_sources) {
        const std::shared_ptr<logic::MaterialObj> obj = source.obj.lock();
        if (!obj || !lit(*obj))
            continue;
        const std::shared_ptr<Vorn::MemoryImage> light = light_image(*obj);
        // Remembered so that sources_moved can compare it with the light's place at later draws.
        source.top_left = light_position(*obj);
        if (light)
            apply(*m_lit, *light, source.top_left);
    }
    for (const math::Point2<int>& point : m_points)
        apply_at_centre(*m_lit, point);
    // Copied after all the fixed lights are in, and the same size as m_lit, which the memcpy in
    // draw relies on. Clearing m_torch_at makes the next torch draw cut again even if the pointer
    // has not moved.
    m_torch = layer_of(*m_lit);
    m_torch_at.reset();
}

Lighting::Path Lighting::path_for(Vorn::Graphics& graphics) const
{
    // Only the display's surfaces multiply; anything else keeps its
    // darkness through the alpha layer.
    if (software_chosen() || !dynamic_cast<Vorn::DDImage*>(graphics.mDestImage))
        return kSoftware;
    return kHardware;
}

// Only lit sources are compared, so one that has just gone out is not noticed here;
// on_light_source_changed rebuilds for that.
bool Lighting::sources_moved()
{
    for (const Source& source : m_sources) {
        const std::shared_ptr<logic::MaterialObj> obj = source.obj.lock();
        if (obj && lit(*obj) && light_position(*obj) != source.top_left)
            return true;
    }
    return false;
}

void Lighting::draw(Vorn::Graphics& graphics)
{
    const ProfileScope scope("Lighting::draw");
    if (!has_darkening())
        return;
    const Path path = path_for(graphics);
    if (path != m_path) {
        m_path = path;
        rebuild();
    } else if (sources_moved()) {
        rebuild();
    }
    // Still null when the path's base image is missing.
    if (!m_lit)
        return;
    logic::Game& game = m_desktop.game();
    // While the game is paused the layer without the torch is shown.
    const bool torch = !game.is_paused() && game.inventory().contains("torch");
    if (torch) {
        // Cut again only where the pointer moved: an unchanged layer keeps
        // the textures made of it.
        const math::Point2<int> at = m_desktop.cursor_position();
        if (m_torch_at != at) {
            const ProfileScope torch_scope("apply torch");
            // Restores the fixed lights over the torch's previous cut; without this the torch
            // would leave a trail of light behind the pointer.
            std::memcpy(m_torch->GetBits(), m_lit->GetBits(),
                        std::size_t(m_lit->GetWidth()) * std::size_t(m_lit->GetHeight()) * sizeof(uint32_t));
            // Marked here as well because apply_at_centre returns early when the light's image is
            // missing.
            m_torch->BitsChanged();
            apply_at_centre(*m_torch, at);
            m_torch_at = at;
        }
        m_shown = m_torch;
    } else {
        m_shown = m_lit;
    }
    const ProfileScope draw_scope("draw lighting");
    if (m_path == kSoftware) {
        graphics.DrawImage(*m_shown, 0, 0);
        return;
    }
    // The caller's draw mode is put back afterwards, so later drawing does not multiply too.
    const int mode = graphics.GetDrawMode();
    graphics.SetDrawMode(Vorn::DRAWMODE_MULTIPLY);
    graphics.DrawImage(*m_shown, 0, 0);
    graphics.SetDrawMode(mode);
}

} // namespace vantr::game::gui
