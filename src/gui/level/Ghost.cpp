/*
 * Moves an animated image along random paths inside an area, with optional growth, waving and
 * fading. set_area() supplies the area and image and discards the old path; update() then walks,
 * waits or builds the next path, and advances the scale, animation, wave phase and opacity. draw()
 * only reads that state, handing plain frames to m_spot and blitting the waving or fading ones
 * itself. The desktop supplies the play time that waits are measured in, and receives a game
 * action when a growth ends.
 */
#include "gui/level/Ghost.h"

#include "gui/app/ScreenSystem.h"
#include "gui/level/FoulDesktop.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "logic/GameAction.h"
#include "platform/system/Rand.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<float> g_disappearing_time("game/@ghost_disappearing_time", 1.0f);

constexpr char kWavePath[] = "menu/game/interface/fouls/ghost_big/wave";
constexpr int kGrownAction = 13;

// The player's choice, as the other wave effects read it.
bool acceleration_3d()
{
    return lumora::user_config().get_bool("screen/@acceleration_3d", false);
}

// The cel, or the whole image when it has a single one, stretched to the size.
Ghost::Image stretched(Vorn::MemoryImage& source, const Vorn::Rect& cel, int width, int height)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    // A size that rounds down to 0 still gives an image one pixel wide or high.
    image->Create(std::max(width, 1), std::max(height, 1));
    Vorn::Graphics graphics(image.get());
    graphics.DrawImageStretched(source, Vorn::Rect(0, 0, width, height), cel);
    return image;
}

} // namespace

// The desktop pointer is kept and used by every update() without a null check, so it must be valid
// and outlive the ghost.
Ghost::Ghost(FoulDesktop* desktop, float grow_time) : m_desktop(desktop), m_grow_time(grow_time) {}

void Ghost::set_area(const Image& image, float animation_time, const Vector& corner0, const Vector& corner1,
                     const Vector& corner2)
{
    // Read before m_area.set() fills the area. Only the first area places the ghost at random;
    // later ones leave it where it is, and the cleared path makes the next walking update() build
    // a new one from there.
    const bool first_area = m_area.empty;
    m_area.set(corner0, corner1, corner2);
    take_image(image, animation_time);
    if (first_area && m_image)
        m_position = m_area.random_point(float(m_image->GetCelWidth()), float(m_image->GetCelHeight()));
    m_path.clear();
}

void Ghost::take_image(const Image& image, float animation_time)
{
    if (m_image && image) {
        const float before = float(m_image->GetCelWidth()) * float(m_image->GetCelHeight());
        const float after = float(image->GetCelWidth()) * float(image->GetCelHeight());
        // Starts the new image at the old one's cel area, so the swap causes no jump in size.
        // Going from a 50x50 cel to 100x100 gives sqrt(2500 / 10000) = 0.5, and a grow time of 2 s
        // then gives a rate of 0.25 per second. A smaller new image starts above 1 and shrinks at
        // a negative rate.
        m_scale = after > 0.0f ? std::sqrt(before / after) : 1.0f;
        // A grow time of 0 reaches full size at the next update, still announced.
        m_grow_at_once = m_grow_time <= 0.0f;
        m_scale_rate = m_grow_at_once ? 0.0f : (1.0f - m_scale) / m_grow_time;
    } else {
        // A first image, or none, has nothing to grow from: it stands at full size and no action
        // is sent.
        m_scale = 1.0f;
        m_scale_rate = 0.0f;
        m_grow_at_once = false;
    }
    m_image = image;
    m_spot.set_image(m_image.get());
    if (!m_image)
        return;
    m_spot.set_loop(true);
    m_spot.set_play_time(animation_time);
    m_spot.play();
}

void Ghost::set_area_in_box(const Image& image, float animation_time, const math::Box2<float>& box)
{
    Image fitted = image;
    const float box_width = box.right - box.left;
    const float box_height = box.bottom - box.top;
    // An image is kept as it is only if its cel is smaller than the box on both sides. Otherwise
    // it is scaled so that the cel takes at most half of each side: a 100x80 cel in a 100x200 box
    // gives min(0.5, 1.25) = 0.5, so a 50x40 cel.
    if (image && !(box_width > float(image->GetCelWidth()) && box_height > float(image->GetCelHeight()))) {
        const float f = std::min(box_width / 2 / float(image->GetCelWidth()),
                                 box_height / 2 / float(image->GetCelHeight()));
        fitted = stretched(*image, Vorn::Rect(0, 0, image->GetWidth(), image->GetHeight()),
                           int(std::floor(float(image->GetWidth()) * f)),
                           int(std::floor(float(image->GetHeight()) * f + 0.5f)));
        // The whole sheet was stretched, so the copy needs the same rows and columns to be cut
        // into the same cels.
        fitted->mNumRows = image->mNumRows;
        fitted->mNumCols = image->mNumCols;
    }
    set_area(fitted, animation_time, {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom});
}

void Ghost::set_wave(bool on)
{
    m_wave = on;
    if (!on)
        return;
    lumora::Skin& skin = *lumora::skin();
    // A strip needs a row at least, or the strips would never move down.
    m_segment_height = std::max(1, skin.int_value(kWavePath, "segment_height"));
    m_wave_speed = skin.float_value(kWavePath, "wave_speed");
    m_wave_amplitude_max = skin.float_value(kWavePath, "wave_amplitude_max");
    m_wave_stretching = skin.float_value(kWavePath, "wave_stretching");
    m_wave_phase = 0.0f;
}

void Ghost::set_motion(float speed, float wait_min, float wait_max, int points)
{
    // The base values are what set_error_level() scales from and returns to.
    m_speed = m_base_speed = speed;
    m_wait_min = m_base_wait_min = wait_min;
    m_wait_max = m_base_wait_max = wait_max;
    m_points = points;
    end_pause();
}

void Ghost::set_speed(float speed)
{
    m_speed = m_base_speed = speed;
    end_pause();
}

void Ghost::set_error_level(float error)
{
    m_error_level = error;
    if (error != 0.0f) {
        // Computed from the base speed, so repeated calls do not compound: a base of 60 with an
        // error of 0.5 gives 90 each time. Zero waits make update() start a new path as soon as
        // one ends.
        m_speed = (error + 1.0f) * m_base_speed;
        m_wait_min = m_wait_max = 0.0f;
    } else {
        m_speed = m_base_speed;
        m_wait_min = m_base_wait_min;
        m_wait_max = m_base_wait_max;
    }
    end_pause();
}

void Ghost::build_path()
{
    // Progress counts from the start of the path, so it has to restart with each new one.
    m_travelled = 0.0f;
    const float tick = m_desktop->screen_system() ? float(m_desktop->screen_system()->tick_ms()) / 1000.0f : 0.0f;
    const float width = m_image ? float(m_image->GetCelWidth()) : 0.0f;
    const float height = m_image ? float(m_image->GetCelHeight()) : 0.0f;
    build_wander_path(m_path, m_position, m_points, tick,
                      [&](int) { return m_area.random_point(width, height); });
}

void Ghost::update(float seconds)
{
    const ProfileScope scope("Ghost::update()");
    const float now = m_desktop->play_time();
    // A wait is under way once its start is not later than now. The update that ends it only
    // builds the path; walking begins with the next one.
    if (m_wait_start <= now) {
        if (m_wait_end <= now) {
            end_pause();
            build_path();
        }
    } else {
        const float step = m_speed * seconds;
        if (m_path.size() == 0)
            build_path();
        // The last key's time is compared with speed times seconds, so the path is keyed by
        // distance travelled, not by clock time.
        if (m_path.keys().back().time <= m_travelled + step) {
            if (m_wait_max > 0.0f) {
                m_wait_start = now;
                // A random length between the two limits: with 2 and 5 seconds, a draw halfway
                // through the range waits 3.5.
                m_wait_end = now + m_wait_min +
                             (m_wait_max - m_wait_min) * float(platform::rand()) / float(platform::kRandMax);
            } else {
                build_path();
            }
        }
        m_travelled += step;
        // Past the end the path gives its last point: the ghost rests exactly there.
        m_position = m_path.value(m_travelled);
    }

    // The last step snaps to exactly 1 instead of overshooting: at 0.25 per second and 0.02 s a
    // step is 0.005, so 0.996 becomes 1. At full size this branch is taken on every update, and
    // grown_now keeps the action from being sent again.
    if (m_grow_at_once || std::fabs(m_scale - 1.0f) <= std::fabs(m_scale_rate * seconds)) {
        const bool grown_now = m_scale != 1.0f;
        m_scale = 1.0f;
        m_grow_at_once = false;
        // Sent after the scale is settled, so a new image set by the desktop in answer keeps its
        // own starting scale.
        if (grown_now)
            m_desktop->on_game_action(std::make_shared<logic::GameAction>(kGrownAction));
    } else {
        m_scale += m_scale_rate * seconds;
    }
    m_spot.update(seconds);
    m_wave_phase += seconds * m_wave_speed;
    if (m_disappearing) {
        const float fade = g_disappearing_time.value();
        // Falls from 255 to 0 over the fade time: at 1 s, an update of 0.02 s takes off 5.1. A
        // time of 0 or less hides the ghost at once.
        m_alpha = fade > 0.0f ? std::max(0.0f, m_alpha - seconds * 255.0f / fade) : 0.0f;
    }
}

Ghost::Image Ghost::current_frame_image() const
{
    if (!m_image)
        return {};
    // The stored image itself is returned here, not a copy, so callers must not draw into the
    // result.
    if (m_scale == 1.0f && m_spot.frame_count() <= 1)
        return m_image;
    const Vorn::Rect cel = m_image->GetCelRect(std::max(0, m_spot.current_frame()));
    return stretched(*m_image, cel, int(std::lround(float(cel.mWidth) * m_scale)),
                     int(std::lround(float(cel.mHeight) * m_scale)));
}

void Ghost::draw(Vorn::Graphics& graphics)
{
    const ProfileScope scope("Ghost::draw()");
    if (!m_image)
        return;
    const bool accelerated = acceleration_3d();
    // This is the corner of the unscaled cel, as the spot is given the scale separately; the blits
    // below centre the already scaled frame instead.
    const Vector corner{m_position.x - float(m_image->GetCelWidth()) / 2,
                        m_position.y - float(m_image->GetCelHeight()) / 2};
    m_spot.set_scale(m_scale);
    if (accelerated)
        m_spot.set_fractional_position({corner.x, corner.y});
    else
        m_spot.set_position({int(corner.x), int(corner.y)});

    const bool waving = m_wave && accelerated;
    const bool fading = m_alpha != 255.0f && accelerated;
    if (!waving && !fading) {
        m_spot.draw(&graphics);
        return;
    }
    const Image frame = current_frame_image();
    const int width = frame->GetWidth();
    const int height = frame->GetHeight();
    // The blits go straight to the destination image, so the translation and the clip rectangle of
    // the graphics have to be applied by hand.
    const float left = m_position.x - float(width) / 2 + graphics.mTransX;
    const float top = m_position.y - float(height) / 2 + graphics.mTransY;
    const Vorn::Color tint(255, 255, 255, int(m_alpha));
    if (!waving) {
        graphics.mDestImage->BltF(*frame, left, top, Vorn::Rect(0, 0, width, height), graphics.mClipRect, tint,
                                  Vorn::DRAWMODE_NORMAL);
        return;
    }
    for (int row = 0; row < height; row += m_segment_height) {
        // Amplitude and wavelength both follow the scale, so a half-grown ghost shows the same
        // wave at half size: an amplitude of 4 becomes 2.
        const float dx = std::sin(float(row) * (m_wave_stretching / m_scale) + m_wave_phase) *
                         (m_wave_amplitude_max * m_scale);
        // The last strip is cut to the rows left: a height of 50 in strips of 8 ends with one of
        // 2.
        const Vorn::Rect strip(0, row, width, std::min(m_segment_height, height - row));
        graphics.mDestImage->BltF(*frame, left + dx, top + float(row), strip, graphics.mClipRect, tint,
                                  Vorn::DRAWMODE_NORMAL);
    }
}

} // namespace vantr::game::gui
