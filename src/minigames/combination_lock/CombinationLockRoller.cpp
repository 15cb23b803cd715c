/*
 * Shows one ring of characters on a drum and rolls it on by one step per turn. The constructor
 * renders each character into its own picture and derives the step angle from the radius and the
 * step height. turn() starts the drum, shadow and reflex spots together; update() advances them
 * and the angle, and the end of the drum spot ends the turn. draw() wraps the current character,
 * and during a turn the next one too, onto the drum as flat strips.
 */
#include "minigames/combination_lock/CombinationLockRoller.h"

#include "minigames/combination_lock/CombinationLock.h"
#include "minigames/combination_lock/CombinationLockSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StringSpot.h"

#include <algorithm>
#include <cmath>

namespace vantr::combination_lock {

namespace {

// When on, draw_on_drum() outlines each strip.
const lumora::ConfigValueReadOnly<bool> g_debug_out("debug/@debug_out", false);

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// The picture of one character: white text on transparent black, as large
// as the text measures.
std::shared_ptr<Vorn::MemoryImage> render_char(Vorn::Font* font, wchar_t character)
{
    lumora::StringSpot spot;
    spot.set_position({0, 0});
    spot.set_font(font);
    spot.set_text(std::wstring(1, character));
    spot.set_color(Vorn::Color(255, 255, 255, 255));
    // The size is measured only now, since it depends on the font and text set above.
    spot.set_dimensions(spot.size());
    auto picture = std::make_shared<Vorn::MemoryImage>();
    // A character that measures nothing still gets a picture of at least one pixel each way.
    picture->Create(std::max(1, spot.size().width), std::max(1, spot.size().height));
    picture->Clear();
    Vorn::Graphics graphics(picture.get());
    spot.draw(&graphics);
    return picture;
}

Vorn::TexturedTriangle::Vertex vertex(float x, float y, float u, float v)
{
    return {x, y, u, v, 0xFFFFFFFFu};
}

} // namespace

struct CombinationLockRoller::Impl
{
    int state = state_still;
    std::vector<std::shared_ptr<Vorn::MemoryImage>> char_pictures;
    // The spots show pictures of the owner's cache; they are held here too,
    // as the owner's reset empties its cache while the rollers stay.
    std::shared_ptr<Vorn::MemoryImage> drum_picture, shadow_picture, reflex_picture;
    lumora::AnimationSpot m_roller_drawer;
    lumora::AnimationSpot shadow;
    lumora::AnimationSpot reflex;
    // In the range of char_pictures, or −1 when there are none. It changes only when a turn ends.
    int char_index = -1;
    // Drum angle, in radians, of the top edge of the current character.
    float angle = 0;
    float m_roller_radius = 0;
    float step_angle = 0;
    // From 0 to max_strips; at 0 no characters are drawn.
    int strips = 0;

    bool has_chars() const { return !char_pictures.empty(); }
    // Wraps from the last to the first: with 10 characters, 9 is followed by 0. Callers must check
    // has_chars() first, as an empty ring would mean a modulo by zero.
    int next_index() const { return (char_index + 1) % int(char_pictures.size()); }

    void draw_on_drum(Vorn::Graphics& graphics, Vorn::MemoryImage& picture, float a, const Vorn::Rect& rect) const;
};

// The owner's settings must already be in place. What is needed is taken from the owner here, and
// no reference to it is kept.
CombinationLockRoller::CombinationLockRoller(CombinationLock& owner, int index) : m(std::make_unique<Impl>())
{
    const CombinationLockSettings& settings = owner.settings();
    // at() throws for an index that has no position.
    const math::Point2<int> position = settings.roller_positions.at(std::size_t(index));
    const auto fetch = [&](const std::string& path) {
        auto image = owner.picture(path);
        // A missing picture is reported but the null is still returned, so the code below has to
        // cope with it.
        VANTR_EXPECT(image);
        return image;
    };
    m->drum_picture = fetch(settings.image_fname);
    if (m->drum_picture) {
        // A missing row count is one row, not a division by zero.
        m->drum_picture->mNumRows = std::max(1, settings.image_num_rows);
        m->m_roller_drawer.set_image(m->drum_picture.get());
    }
    m->shadow_picture = fetch(settings.graphics_dir + "/roller_shadow");
    m->shadow.set_image(m->shadow_picture.get());
    m->reflex_picture = fetch(settings.graphics_dir + "/roller_reflex");
    m->reflex.set_image(m->reflex_picture.get());
    m->reflex.set_additive();
    for (lumora::AnimationSpot* spot : {&m->m_roller_drawer, &m->shadow, &m->reflex}) {
        if (!spot->frame_image())
            continue;
        // All three spots share one play time and position, which keeps the shadow and reflex in
        // step with the drum.
        spot->set_play_time(settings.rotation_time);
        spot->set_loop(false);
        spot->set_position(position);
        spot->set_hide_when_stopped(false);
        // Played and paused at once, the first frame shows.
        spot->play();
        spot->pause();
    }

    Vorn::Font* font = lumora::skin()->font(settings.font_id);
    const std::wstring str = owner.roller_chars(index);
    VANTR_EXPECT(!str.empty());
    for (const wchar_t character : str)
        m->char_pictures.push_back(render_char(font, character));

    m->m_roller_radius = settings.radius;
    const float ly = settings.symbol_ly_for_init_pos;
    // Written as a negation so that a NaN is reported as well.
    if (!(ly <= 2 * m->m_roller_radius))
        expect_failed("ly <= 2*m_roller_radius");
    // Past the drum's diameter the chord is taken as the diameter: half a turn.
    const float sine = std::clamp((ly * 0.5f) / m->m_roller_radius, -1.0f, 1.0f);
    // The step height is a chord of the drum, and a chord ly on radius R spans 2 × asin(ly / 2R).
    // With ly 50 and radius 50 the sine is 0.5 and the step about 1.047 radians, a sixth of a
    // turn. If both are 0 the quotient is NaN and the step becomes 0.
    m->step_angle = std::isnan(sine) ? 0.0f : 2 * std::asin(sine);
    m->strips = std::clamp(settings.symbol_drawing_num_rows, 0, max_strips);
    // This comes last because start_angle() needs both the radius and the rendered pictures.
    m->char_index = m->has_chars() ? 0 : -1;
    if (m->has_chars())
        m->angle = start_angle(0);
}

CombinationLockRoller::~CombinationLockRoller() = default;

Vorn::Rect CombinationLockRoller::roller_rect() const
{
    const lumora::AnimationSpot& m_roller_drawer = m->m_roller_drawer;
    const auto data = m_roller_drawer.animation_data();
    if (!VANTR_EXPECT(m_roller_drawer.animation_data()))
        return {};
    const math::Point2<int> at = m_roller_drawer.position();
    // The size is that of one animation frame, not of the whole drum picture.
    return Vorn::Rect(at.x, at.y, data->frame_size().width, data->frame_size().height);
}

bool CombinationLockRoller::contains(const math::Point2<int>& point) const
{
    // Tested here first because roller_rect() reports a missing picture, and a mere hit test
    // should just fail.
    if (!m->m_roller_drawer.animation_data())
        return false;
    const Vorn::Rect rect = roller_rect();
    // The left and top edges are inside, the right and bottom outside: a roller at x 100 with
    // width 60 is hit from 100 to 159.
    return point.x >= rect.mX && point.y >= rect.mY && point.x < rect.mX + rect.mWidth &&
           point.y < rect.mY + rect.mHeight;
}

bool CombinationLockRoller::is_still() const
{
    return m->state == state_still;
}

int CombinationLockRoller::char_index() const
{
    return m->char_index;
}

float CombinationLockRoller::angle() const
{
    return m->angle;
}

float CombinationLockRoller::start_angle(int index) const
{
    const float h = float(m->char_pictures.at(std::size_t(index))->GetHeight());
    // A picture h pixels high covers h / R radians of the drum, and half of that belongs above the
    // front. With h 40 and R 50 the top edge is at π/2 − 0.4, about 1.171.
    return kHalfPi - (h / m->m_roller_radius) * 0.5f;
}

float CombinationLockRoller::step_angle() const
{
    return m->step_angle;
}

const std::shared_ptr<Vorn::MemoryImage>& CombinationLockRoller::char_picture(int index) const
{
    return m->char_pictures.at(std::size_t(index));
}

void CombinationLockRoller::turn()
{
    // A turn runs to its end; one without characters has nowhere to go.
    if (m->m_roller_drawer.is_playing() || !m->has_chars())
        return;
    m->m_roller_drawer.play();
    m->shadow.play();
    m->reflex.play();
    // Only this state lets update() advance the roller.
    m->state = state_turning;
}

void CombinationLockRoller::update(float seconds)
{
    if (m->state != state_turning)
        return;
    m->m_roller_drawer.update(seconds);
    m->shadow.update(seconds);
    m->reflex.update(seconds);
    const float play_time = m->m_roller_drawer.play_time();
    // Each tick adds its share of the step: 0.1 seconds of a 0.5 second turn add a fifth of it. A
    // play time of 0 skips the division, and the angle is then set by the end of the turn alone.
    if (play_time > 0)
        m->angle = math::wrap_to_range(m->angle + seconds * m->step_angle / play_time, 0.0f, kTwoPi);
    if (!m->m_roller_drawer.is_playing()) {
        m->state = state_still;
        m->char_index = m->next_index();
        // Setting the angle afresh drops the last tick's overshoot and any rounding. It has to
        // follow the index change, since characters may differ in height.
        m->angle = start_angle(m->char_index);
    }
}

void CombinationLockRoller::draw(Vorn::Graphics& graphics) const
{
    m->m_roller_drawer.draw(&graphics);
    if (m->has_chars() && m->m_roller_drawer.animation_data()) {
        const Vorn::Rect rect = roller_rect();
        m->draw_on_drum(graphics, *m->char_pictures[std::size_t(m->char_index)], m->angle, rect);
        // The next character sits one step behind, so it appears above. When the angle has grown
        // by a full step, the next one has reached the angle the current one started from.
        if (m->state == state_turning)
            m->draw_on_drum(graphics, *m->char_pictures[std::size_t(m->next_index())], m->angle - m->step_angle,
                            rect);
    }
    // Drawn after the characters so that they lie over them.
    m->shadow.draw(&graphics);
    m->reflex.draw(&graphics);
}

// The picture wrapped on the drum from angle `a` down, in horizontal strips
// each drawn as two textured triangles, all clipped to the roller.
void CombinationLockRoller::Impl::draw_on_drum(Vorn::Graphics& graphics, Vorn::MemoryImage& picture, float a,
                                               const Vorn::Rect& rect) const
{
    const float R = m_roller_radius;
    // Both values are divisors below; the negated comparison also turns away a NaN radius.
    if (!(R > 0) || strips <= 0)
        return;
    const float cx = float(rect.mX) + float(rect.mWidth) * 0.5f;
    const float cy = float(rect.mY) + float(rect.mHeight) * 0.5f;
    const float w = float(picture.GetWidth());
    // The picture's height is laid along the drum's surface as an arc. A height of 40 on radius 50
    // is 0.8 radians, so 8 strips take 0.1 each.
    const float delta = (float(picture.GetHeight()) / R) / float(strips);
    const float left = cx - w * 0.5f;
    const float right = cx + w * 0.5f;
    std::vector<Vorn::TexturedTriangle> triangles;
    triangles.reserve(std::size_t(strips) * 2);
    const Vorn::Color colour = graphics.GetColor();
    for (int k = 0; k < strips; ++k) {
        const float theta1 = a + float(k) * delta;
        const float theta2 = theta1 + delta;
        // The cosine flattens the arc: at angle 1.171 on radius 50 the edge is about 19.5 pixels
        // above the centre, not 20, and strips get thinner away from the front.
        const float y1 = cy - R * std::cos(theta1);
        const float y2 = cy - R * std::cos(theta2);
        // Strips take equal slices of the picture: strip 3 of 8 runs from 0.375 to 0.5.
        const float top = float(k) / float(strips);
        const float bottom = float(k + 1) / float(strips);
        // The two triangles share the diagonal from top right to bottom left and together fill the
        // strip.
        triangles.push_back({{vertex(left, y1, 0, top), vertex(right, y1, 1, top), vertex(left, y2, 0, bottom)}});
        triangles.push_back({{vertex(right, y1, 1, top), vertex(left, y2, 0, bottom), vertex(right, y2, 1, bottom)}});
        if (g_debug_out.value()) {
            graphics.SetColor(Vorn::Color(255, 0, 0, 100));
            graphics.DrawRect(int(left), int(y1), int(right) - int(left), int(y2) - int(y1));
        }
    }
    // The outlines above change the colour, so it is put back before the copy is made.
    graphics.SetColor(colour);
    // The clip is narrowed on a copy, leaving the caller's own clip as it was.
    Vorn::Graphics clipped(graphics);
    clipped.IntersectClipRect(rect);
    clipped.DrawTrianglesTex(picture, triangles.data(), int(triangles.size()));
}

} // namespace vantr::combination_lock
