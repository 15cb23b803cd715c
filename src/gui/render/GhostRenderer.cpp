/*
 * Runs one ghost from the constructor, which sets it moving and closes the scene to clicks, to the
 * destructor, which opens the scene again. A click must pass takes_clicks and hit_test before it
 * costs life, and a hit that does not kill adds to m_damage_time. From that store update works out
 * a speed factor that climbs, holds and falls back. The bar's offset and the base speed belong to
 * the file, not to one ghost.
 */
#include "gui/render/GhostRenderer.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Ghost.h"
#include "gui/render/LevelsDrawing.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

// Ten default hits add up to 1.001 of a life of 1, so the tenth kills however the floats round;
// after nine, 0.0991 is left.
const lumora::ConfigValueReadOnly<float> g_click_damage("game/@ghost_click_damage", 0.1001f);
const lumora::ConfigValueReadOnly<unsigned> g_alpha_threshold("game/@ghost_alpha_threshold", 100);
const lumora::ConfigValueReadOnly<float> g_time_k("game/@ghost_time_k", 3.0f);
const lumora::ConfigValueReadOnly<float> g_speed_k_max("game/@ghost_damage__speed_k_max", 2.0f);
const lumora::ConfigValueReadOnly<float> g_time_speed_k_max("game/@ghost_damage__time_speed_k_max", 1.0f);
const lumora::ConfigValueReadOnly<float> g_time_accel("game/@ghost_damage__time_accel", 0.5f);

constexpr char kSkinPath[] = "menu/game/interface/fouls/ghost_big";
constexpr int kBarHidden = 150;

// One value for every ghost: the bar slides on from where the last ghost
// left it, level after level.
int g_bar_offset = kBarHidden;
// Written by the constructor from the skin and multiplied by the speed factor in update.
float g_base_speed = 0.0f;

} // namespace

GhostRenderer::GhostRenderer(GameDesktop& desktop, std::shared_ptr<Ghost> ghost)
    : BasicGameRenderer(&desktop, 0), m_ghost(std::move(ghost))
{
    plane = levels_drawing::overlay_plane;
    lumora::Skin& skin = *lumora::skin();
    const math::Box2<int> scene = desktop.scene_box();
    m_ghost->set_area_in_box(m_images.load_image("data/gui/images/ghost_big", true), 0.0f,
                             {float(scene.left), float(scene.top), float(scene.right), float(scene.bottom)});
    m_ghost->set_wave(true);
    g_base_speed = skin.float_value(kSkinPath, "speed_average");
    m_ghost->set_motion(g_base_speed, 0.0f, 0.0f, skin.int_value(kSkinPath, "num_points"));
    desktop.set_scene_accepts_clicks(false);
}

GhostRenderer::~GhostRenderer()
{
    desktop->set_scene_accepts_clicks(true);
}

int GhostRenderer::bar_offset()
{
    return g_bar_offset;
}

void GhostRenderer::set_bar_offset(int offset)
{
    g_bar_offset = offset;
}

bool GhostRenderer::finished() const
{
    return m_ghost->is_gone();
}

bool GhostRenderer::takes_clicks() const
{
    // Alpha must be exactly 255, so a ghost still fading in or already leaving cannot be hurt.
    return m_ghost->alpha() == 255.0f && m_life > 0.0f;
}

bool GhostRenderer::hit_test(const math::Point2<int>& point) const
{
    const Ghost::Image& image = m_ghost->image();
    if (!image)
        return false;
    const int w = image->GetCelWidth();
    const int h = image->GetCelHeight();
    // The ghost's position is the centre of its image, so half a cel is taken off to find the top
    // left corner.
    const int column = point.x - (int(m_ghost->position().x) - w / 2);
    const int row = point.y - (int(m_ghost->position().y) - h / 2);
    if (column < 0 || column >= w || row < 0 || row >= h)
        return false;
    const uint32_t* bits = image->GetBits();
    if (!bits)
        return false;
    // Rows are stepped by the full image width although the bounds are one cel's, so the first cel
    // is the one tested.
    return (bits[std::size_t(row) * std::size_t(image->GetWidth()) + std::size_t(column)] >> 24) >=
           g_alpha_threshold.value();
}

void GhostRenderer::on_click(const math::Point2<int>& point)
{
    if (!takes_clicks())
        return;
    if (!hit_test(point)) {
        lumora::play_sound("data//sound//game//ghost_miss");
        return;
    }
    m_life -= g_click_damage.value();
    if (m_life <= 0.0f) {
        m_life = 0.0f;
        m_ghost->disappear();
    } else {
        // Hits stack: each one adds its own stretch of hurry, one second by default.
        m_damage_time += g_time_speed_k_max.value();
    }
    lumora::play_sound(m_life > 0.0f ? "data//sound//game//ghost_damage" : "data//sound//game//ghost_kill");
    desktop->note_ghost_hit();
}

// With the defaults the rate is (2 - 1) / 0.5 = 2 a second, so a single hit gives half a second of
// climbing, one second at double speed and half a second of slowing. The hurry time is not spent
// while the factor still climbs.
void GhostRenderer::update(float seconds)
{
    const float k_max = g_speed_k_max.value();
    const float rate = (k_max - 1.0f) / g_time_accel.value();
    if (m_damage_time > 0.0f) {
        if (m_speed_factor < k_max)
            m_speed_factor = std::min(k_max, m_speed_factor + seconds * rate);
        else
            m_damage_time = std::max(0.0f, m_damage_time - seconds);
    } else if (m_speed_factor > 1.0f) {
        m_speed_factor = std::max(1.0f, m_speed_factor - seconds * rate);
    }
    m_ghost->set_speed(g_base_speed * m_speed_factor);
    m_ghost->update(seconds);
    // The level clock gets only the extra share here, 2 more seconds per second by default, and
    // nothing once the ghost has no life.
    if (m_life > 0.0f)
        if (core::CampaignPlayer* player = desktop->player(); player && player->progress())
            player->progress()->add_time(seconds * (g_time_k.value() - 1.0f));
}

void GhostRenderer::draw(Vorn::Graphics& graphics)
{
    m_ghost->draw(graphics);
    draw_life_bar(graphics);
}

// The slide advances once per draw, not by time: 150, 129, 111 and so on down to 6, where 6 / 7 is
// 0.
void GhostRenderer::draw_life_bar(Vorn::Graphics& graphics)
{
    // Shrinking settles where a seventh rounds to nothing; growing ends on
    // its first step at or past the hidden place.
    if (m_life > 0.0f && g_bar_offset > 1)
        g_bar_offset -= g_bar_offset / 7;
    else if (g_bar_offset < kBarHidden)
        g_bar_offset += g_bar_offset / 7 + 1;
    const Ghost::Image life = m_images.load_image("data\\Gui\\Images\\ghost_life", true);
    const Ghost::Image background = m_images.load_image("data\\Gui\\Images\\ghost_life_background", true);
    if (!life)
        return;
    const int w = life->GetCelWidth();
    const int h = life->GetCelHeight();
    const math::Box2<int> scene = desktop->scene_box();
    const int x = (scene.left + scene.right) / 2 - w / 2;
    const int y = scene.bottom - 2 * h + g_bar_offset;
    if (background)
        graphics.DrawImage(*background, x, y);
    // The source is cut from the right: at life 0.5 a bar 200 wide shows its left 100 pixels, and
    // the background shows beside them.
    graphics.DrawImage(*life, x, y, Vorn::Rect(0, 0, int(m_life * float(w)), h));
}

} // namespace vantr::game::gui
