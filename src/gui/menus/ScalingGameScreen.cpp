/*
 * Runs the end of a level as three states: the panel slides away, the scene shrinks, and the
 * finished picture stays. on_calculate() advances the motions by the tick and moves to the next
 * state when one is done; clicks and the back and forward handlers take the same steps early
 * through start_scaling() and complete(). Drawing depends on the same state. Once complete, the
 * screen waits until another screen has covered it and gone again, then pops itself.
 */
#include "gui/menus/ScalingGameScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "vantr/Expect.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include <string>

namespace vantr::game::gui {

namespace {

constexpr const char* kPath = "menu/ScalingGameScreen";

// The part passed in brings its own slash: "/text" gives "menu/ScalingGameScreen/text".
std::string at(const std::string& sub)
{
    return kPath + sub;
}

void play(const char* sound)
{
    vantr::lumora::play_sound(std::string("data/sound/game/ScalingGameScreen/") + sound);
}

// A text spot laid out from a skin path, centred, words kept whole; its
// font is the resource named by the path.
void set_up_text(vantr::lumora::TextSpot& spot, vantr::lumora::Skin& skin, const std::string& path,
                 const std::wstring& text)
{
    spot.set_position(skin.position(path));
    spot.set_dimensions(skin.dimensions(path));
    spot.set_color(skin.color(path));
    spot.set_font(skin.find_font(path));
    spot.set_break_words(false);
    spot.set_align_horizontal(vantr::lumora::TextSpot::kAlignCenter);
    spot.set_text(text);
}

} // namespace

ScalingGameScreen::ScalingGameScreen(ScreenSystem* system, std::shared_ptr<Vorn::MemoryImage> scene,
                                     std::shared_ptr<Vorn::MemoryImage> panel, const core::LevelLocation& level,
                                     std::function<void()> on_finished)
    : BasicScreen(system, kPath), m_on_finished(std::move(on_finished)), m_scene(std::move(scene)),
      m_panel(std::move(panel))
{
    auto& common = *vantr::lumora::common_skin();
    auto& skin = *vantr::lumora::skin();

    std::string background;
    if (common.string_if_exists(kPath, "background_fname", background))
        m_background = m_images.load_image(background);

    const std::string movement = at("/interface/movement");
    const float panel_width = m_panel ? static_cast<float>(m_panel->GetWidth()) : 0.0f;
    // The panel travels exactly its own width to the left: 200 pixels wide, it goes from 0 to
    // -200. Without a panel the distance is zero.
    m_panel_motion.start(0.0f, -panel_width, common.float_value(movement, "accel_abs"),
                         common.float_value(movement, "speed_max_abs"), common.float_value(movement, "back_accel_abs"));

    read_box();

    const std::string level_key = at("/" + level.name);
    // A level without a text of its own keeps an unset spot. The wording comes from the main skin,
    // but the layout from the common one.
    if (skin.has_text(level_key))
        set_up_text(m_level_text, common, at("/text"), skin.text(level_key));
    set_up_text(m_text_1, skin, at("/text_1"), skin.text(at("/text_1")));
}

ScalingGameScreen::~ScalingGameScreen()
{
    m_on_finished = nullptr;
    // The zoom spot holds a raw pointer to the scene, so it lets go before the scene is released.
    m_zoom.set_image(nullptr);
    m_scene.reset();
    m_panel.reset();
    m_background.reset();
}

void ScalingGameScreen::read_box()
{
    auto& common = *vantr::lumora::common_skin();
    const std::string box = at("/game_image_box_dst");
    if (!common.value_exist(box, "position"))
        expect_failed("common_skin().value_exist(base_ + \"/game_image_box_dst\", \"position\")");
    if (!common.value_exist(box, "dimensions"))
        expect_failed("common_skin().value_exist(base_ + \"/game_image_box_dst\", \"dimensions\")");
    m_box = math::Box2<int>::from_position_dimensions(common.position(box), common.dimensions(box));
}

// Also true without a usable scene. This is the guard for zoom_at(), which divides by the box's
// width and height, and for the places that dereference m_scene.
bool ScalingGameScreen::box_empty() const
{
    return m_box.right <= m_box.left || m_box.bottom <= m_box.top || !m_scene || m_scene->GetWidth() <= 0 ||
           m_scene->GetHeight() <= 0;
}

ScalingGameScreen::Zoom ScalingGameScreen::zoom_at(float u, int width, int height, const math::Box2<int>& box)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The average of the horizontal and vertical ratios, as the zoom has a single scale. An
    // 800x600 scene and a box from (100, 50) to (500, 350) give 2.
    const float s = (w / static_cast<float>(box.right - box.left) + h / static_cast<float>(box.bottom - box.top)) / 2;
    // The scale is 1 at u = 0 and 1/s at u = 1. The divisor equals (1 - u) + u * s, which stays
    // positive for u from 0 to 1.
    const float k = 1 / (1 + u * (s - 1));
    // s (k - 1) / (1 - s) reduces to s u k, which also holds where a box as
    // large as the scene on average (s = 1) would divide by zero.
    const float q = s * u * k;
    // The (k - 1) terms make up for scaling about the scene's centre. In the example above, u = 1
    // gives k = 0.5, q = 1 and the position (-100, -100): the centre moves from (400, 300) to
    // (300, 200), the centre of the box.
    return {k, q * static_cast<float>(box.left) + (k - 1) * w / 2, q * static_cast<float>(box.top) + (k - 1) * h / 2};
}

void ScalingGameScreen::on_activated()
{
    BasicScreen::on_activated();
    play("interface_disappear");
}

void ScalingGameScreen::on_calculate()
{
    BasicScreen::on_calculate();
    const float dt = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    switch (m_state) {
    case kPanelLeaving:
        m_panel_motion.update(dt);
        m_panel_x = m_panel_motion.value();
        if (m_panel_motion.done())
            start_scaling();
        break;
    case kScaling: {
        m_scaling.update(dt);
        // m_scene can be used unchecked, because start_scaling() enters this state only when
        // box_empty() is false.
        const Zoom zoom = zoom_at(m_scaling.value(), m_scene->GetWidth(), m_scene->GetHeight(), m_box);
        m_zoom.set_scale(zoom.scale);
        m_zoom.set_fractional_position({zoom.x, zoom.y});
        m_zoom.update(dt);
        if (m_scaling.done())
            complete();
        break;
    }
    case kComplete:
        // watch_cover() runs after the switch, so the flag it raises is acted on in the next tick.
        if (m_returned) {
            screen_system()->pop_screen();
            m_returned = false;
        }
        break;
    }
    watch_cover();
}

// Coming back to the top counts only after another screen was seen there; otherwise the screen
// would close as soon as it was complete. This needs on_calculate() to keep running while the
// screen is covered. A cover during the slide or the scaling counts too.
void ScalingGameScreen::watch_cover()
{
    const screens::Screen* top = screen_system()->top_screen();
    if (!top)
        expect_failed("top_screen");
    if (top != this)
        m_covered = true;
    else if (m_covered)
        m_returned = true;
}

void ScalingGameScreen::on_select_press()
{
    BasicScreen::on_select_press();
    if (!is_top())
        return;
    switch (m_state) {
    case kPanelLeaving:
        start_scaling();
        break;
    case kScaling:
        complete();
        break;
    case kComplete:
        screen_system()->pop_screen();
        break;
    }
}

void ScalingGameScreen::on_back()
{
    BasicScreen::on_back();
    // Goes straight to the end from either earlier state, skipping the scaling, where a click
    // moves one state at a time.
    complete();
}

void ScalingGameScreen::on_forward()
{
    BasicScreen::on_forward();
    complete();
}

void ScalingGameScreen::start_scaling()
{
    // Nothing to shrink into an empty box: the transition ends at once.
    if (box_empty()) {
        complete();
        return;
    }
    m_state = kScaling;
    // The scaling parameter runs from 0 to 1, with the arguments in the same order as for the
    // panel: acceleration, top speed, braking.
    m_scaling.start(0.0f, 1.0f, 2.0f, 1.0f, 2.0f);
    m_zoom.set_image(m_scene.get());
    m_zoom.set_play_time(1.0f);
    m_zoom.set_loop(true);
    m_zoom.play();
    // The same place zoom_at() gives for u = 0, so the zoom starts from the full-screen picture
    // without a jump.
    m_zoom.set_fractional_position({0.0f, 0.0f});
    play("scaling");
}

void ScalingGameScreen::complete()
{
    // The level is told it is finished once, whatever keys repeat.
    if (m_state == kComplete)
        return;
    // Set before the callback, so a nested call returns above. The callback is copied first, and
    // no member is read after it.
    m_state = kComplete;
    if (const std::function<void()> finished = m_on_finished)
        finished();
    play("complete");
}

void ScalingGameScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    BasicScreen::on_screen_control_draw(graphics);
    Vorn::Graphics& g = *graphics;
    if (m_state == kPanelLeaving) {
        if (m_scene)
            g.DrawImage(*m_scene, 0, 0);
        if (m_panel)
            g.DrawImageF(*m_panel, m_panel_x, m_panel_y);
        return;
    }
    if (m_background)
        g.DrawImage(*m_background, 0, 0);
    // Drawn before the zoom, so the shrinking scene covers the text at first and uncovers it.
    m_level_text.draw(graphics);
    if (m_state == kScaling) {
        m_zoom.draw(graphics);
        return;
    }
    m_text_1.draw(graphics);
    if (box_empty())
        return;
    // The smoother setting is only for this picture; the caller's value is put back afterwards.
    const bool fast = g.GetFastStretch();
    g.SetFastStretch(false);
    // The stretch fills the box exactly, even where its proportions differ from the scene's and
    // the evenly scaled zoom could not.
    g.DrawImageStretched(*m_scene, Vorn::Rect(m_box.left, m_box.top, m_box.right - m_box.left, m_box.bottom - m_box.top),
                         Vorn::Rect(0, 0, m_scene->GetWidth(), m_scene->GetHeight()));
    g.SetFastStretch(fast);
}

} // namespace vantr::game::gui
