/*
 * Moves a clickable fairy through the scene and rewards catching it. It enters from off screen,
 * drifts, and leaves either when its time is up or when a click hits it; both ways set m_leaving
 * and give the movement a last target, and finished waits for the arrival. The movement supplies
 * the centre that the sprite, the light, the hit test and the fade use. The tip charge is paid in
 * the destructor.
 */
#include "gui/render/FairyRenderer.h"

#include "gui/app/ScreenSystem.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/render/LevelsDrawing.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_OnClick.h"
#include "logic/GamePacketSender.h"
#include "core/SingleSession.h"
#include "platform/system/Rand.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<float> g_disappear_min("fairy/@disappear_interval_min", 20.0f);
const lumora::ConfigValueReadOnly<float> g_disappear_max("fairy/@disappear_interval_max", 30.0f);
const lumora::ConfigValueReadOnly<float> g_tip_progress_inc("fairy/@tip_progress_inc", 0.25f);
const lumora::ConfigValueReadOnly<unsigned> g_alpha_threshold("fairy/@alpha_threshold", 100);

constexpr char kSkinPath[] = "menu/game/fairy";
constexpr int kClick = 24;
constexpr int kCatchRadius = 70;
// A caught fairy fades out over its last this many pixels.
constexpr float kFadeDistance = 100.0f;
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

float random_unit()
{
    return float(platform::rand()) / 32767.0f;
}

// Just outside the top, right or bottom edge of the screen, pushed out by
// half the fairy's size.
math::Vector2<float> off_screen_point(const math::Dimensions2<int>& size)
{
    const int edge = platform::rand() % 3;
    const float along = random_unit();
    const float half_w = float(size.width) / 2;
    const float half_h = float(size.height) / 2;
    // The point is the fairy's centre: for a width of 60 the right edge gives x 1054, so the
    // sprite starts just hidden.
    switch (edge) {
    case 0:
        return {along * kScreenWidth, -half_h};
    case 1:
        return {kScreenWidth + half_w, along * kScreenHeight};
    default:
        return {along * kScreenWidth, kScreenHeight + half_h};
    }
}

float tick_seconds(GameDesktop& desktop)
{
    // Milliseconds to seconds: a tick of 10 gives 0.01.
    return desktop.screen_system() ? float(desktop.screen_system()->tick_ms()) / 1000.0f : 0.0f;
}

} // namespace

FairyRenderer::FairyRenderer(GameDesktop& desktop)
    : BasicGameRenderer(&desktop, 0), m_movement(tick_seconds(desktop))
{
    plane = levels_drawing::overlay_plane;
    lumora::Skin& skin = *lumora::common_skin();
    m_image = m_images.load_image("data/gui/images/fairy_hint", true);
    // The row count is kept at 1 or more, whatever the skin holds.
    if (m_image)
        m_image->mNumRows = std::max(1, skin.int_value(kSkinPath, "animation_num_rows"));

    const float min = g_disappear_min.value();
    const float max = g_disappear_max.value();
    // Counted in the level's play time: at 100, with the default interval 20 to 30 and a random
    // 0.5, the fairy leaves from 125 on.
    m_disappear_time = desktop.play_time() + min + (max - min) * random_unit();

    const math::Dimensions2<int> size = frame_size();
    m_movement.set_position(off_screen_point(size));
    const math::Box2<int> scene = desktop.scene_box();
    // The area bounds the centre, so it is drawn in by half a frame: a scene from 0 to 1000 and a
    // width of 60 give 30 to 970.
    m_movement.set_area(float(scene.left + size.width / 2), float(scene.top + size.height / 2),
                        float(scene.right - size.width / 2), float(scene.bottom - size.height / 2));
    m_movement.set_speed_and_points(skin.float_value(kSkinPath, "speed_average"),
                                    skin.int_value(kSkinPath, "num_points"));
    m_speed_after_click = skin.float_value(kSkinPath, "speed_after_click");

    m_spot.set_image(m_image.get());
    m_spot.set_loop(true);
    m_spot.set_play_time(skin.float_value(kSkinPath, "animation_time"));
    m_spot.play();
    m_light = m_images.load_image("data/gui/images/fairy_hint_light", true);
    m_click_connection.set_sender(&desktop.session().packets_sender());
    // The handler captures this, so the destructor has to disconnect it.
    m_click_connection.connect(kClick, [this](logic::GameAction& action) { on_click(action); });
}

FairyRenderer::~FairyRenderer()
{
    m_click_connection.disconnect_all();
    // Needs the desktop and its game alive; a fairy that left uncaught adds nothing.
    if (m_caught)
        desktop->game().add_tip_charge(g_tip_progress_inc.value());
}

bool FairyRenderer::finished() const
{
    // Arrival counts only while leaving; without an image the fairy is over at once.
    return !m_image || (m_leaving && m_movement.arrived());
}

void FairyRenderer::update(float seconds)
{
    // m_leaving makes this happen once and keeps a caught fairy on its way to the button.
    if (desktop->play_time() >= m_disappear_time && !m_leaving && m_image) {
        m_leaving = true;
        m_movement.go_to(off_screen_point(frame_size()));
    }
    m_movement.update(seconds);
    m_spot.update(seconds);
    const math::Dimensions2<int> size = frame_size();
    const math::Point2<float> centre = position();
    // The spot is placed by its top-left corner, half a frame from the centre.
    m_spot.set_fractional_position({centre.x - float(size.width / 2), centre.y - float(size.height / 2)});
}

math::Point2<float> FairyRenderer::position() const
{
    const math::Vector2<float>& p = m_movement.position();
    return {p.x, p.y};
}

math::Dimensions2<int> FairyRenderer::frame_size() const
{
    if (!m_image)
        return {0, 0};
    return {m_image->GetCelWidth(), m_image->GetCelHeight()};
}

std::shared_ptr<Vorn::MemoryImage> FairyRenderer::hint_light()
{
    return m_light;
}

math::Point2<float> FairyRenderer::tip_button_centre() const
{
    // Without an interface the scene's centre stands in for the button.
    const math::Box2<int> button = desktop->interface() ? desktop->interface()->tip_button_rect()
                                                        : desktop->scene_box();
    return {float(button.left + button.right) / 2, float(button.top + button.bottom) / 2};
}

void FairyRenderer::on_click(logic::GameAction& action)
{
    const math::Point2<int> cursor = desktop->cursor_position();
    const math::Point2<float> centre = position();
    const int dx = cursor.x - int(centre.x);
    const int dy = cursor.y - int(centre.y);
    const int r = int(std::sqrt(float(dx * dx + dy * dy)));
    // The distance has lost its fraction: offsets 48 and 50 give 69 and a catch, 50 and 50 give 70
    // and a miss.
    if (r >= kCatchRadius) {
        lumora::play_sound("data//sound//game//fairy_miss");
        return;
    }
    m_caught = true;
    // Also stops the time limit from sending the fairy off screen; one already flying off is
    // turned towards the button.
    m_leaving = true;
    m_movement.set_speed(m_speed_after_click);
    const math::Point2<float> target = tip_button_centre();
    m_movement.go_to({target.x, target.y});
    // A hit claims the click; the miss above leaves the flag untouched.
    if (auto click = action.data<logic::GameActionData_OnClick>())
        click->unclaimed = false;
    lumora::play_sound("data//sound//game//fairy_kill");
}

void FairyRenderer::draw_light(Vorn::Graphics& graphics, int alpha)
{
    if (!m_light)
        return;
    const math::Point2<float> centre = position();
    const Vorn::Rect cel = m_light->GetCelRect(0);
    graphics.PushState();
    graphics.SetDrawMode(Vorn::DRAWMODE_ADDITIVE);
    // Full opacity needs no tint.
    graphics.SetColorizeImages(alpha != 255);
    graphics.SetColor({255, 255, 255, alpha});
    graphics.DrawImage(*m_light, int(centre.x) - cel.mWidth / 2, int(centre.y) - cel.mHeight / 2, cel);
    graphics.PopState();
}

void FairyRenderer::draw(Vorn::Graphics& graphics)
{
    int alpha = 255;
    if (m_caught) {
        const math::Point2<float> centre = position();
        const math::Point2<float> target = tip_button_centre();
        // Beyond 100 pixels the cap keeps alpha at 255; at 40 it is 102, at the button 0.
        const float distance = std::min(kFadeDistance, std::hypot(target.x - centre.x, target.y - centre.y));
        alpha = int(distance * 255.0f / kFadeDistance);
    }
    // Drawn before the sprite, so that the light lies under it.
    draw_light(graphics, alpha);
    m_spot.set_alpha(float(alpha) / 255.0f);
    m_spot.draw(&graphics);
}

} // namespace vantr::game::gui
