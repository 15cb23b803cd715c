/*
 * Plays a strip of frames over time and draws the current one. Each update moves a clock in
 * milliseconds, the clock divided by the frame time gives the frame number, and that frame's
 * source rectangle is kept in State for drawing. Drawing then picks one of three paths: a
 * transform, a stretch or a plain blit. The image comes first, then the play time, which is
 * divided by the frame count, and then play, which does nothing without an image.
 */
#include "lumora/gui/AnimationSpot.h"

#include "lumora/Rounding.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/AnimationRegularData.h"
#include "lumora/gui/Skin.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"

#include "vantr/Throw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantr::lumora {

namespace {

// Draws with the spot's opacity on the paths that go through the context's
// tint (the context's own tint keeps its colour).
class OpacityTint
{
public:
    // Multiplies the spot's alpha into the tint's own: a tint alpha of 200 with a spot alpha of
    // 128 gives 200 * 128 / 255 = 100. The pushed state is popped by the destructor, so the object
    // must live until the draw call is done.
    OpacityTint(Vorn::Graphics& graphics, int alpha) : m_graphics(graphics)
    {
        m_graphics.PushState();
        Vorn::Color tint = m_graphics.GetColorizeImages() ? m_graphics.GetColor() : Vorn::Color(255, 255, 255);
        tint.mAlpha = tint.mAlpha * alpha / 255;
        m_graphics.SetColor(tint);
        m_graphics.SetColorizeImages(true);
    }
    ~OpacityTint() { m_graphics.PopState(); }
    OpacityTint(const OpacityTint&) = delete;
    OpacityTint& operator=(const OpacityTint&) = delete;

private:
    Vorn::Graphics& m_graphics;
};

// A corner of the spot moved by its frame's offset (and more), the nearest
// int where a spot placed far off would pass the int range.
int sum(int a, int b, int c = 0)
{
    // Added as long long, since overflow of a signed int is undefined: 2147483640 + 10 is clamped
    // to 2147483647 instead.
    const long long total = static_cast<long long>(a) + b + c;
    return static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// False as well while there is no application object, which sends drawing down the paths without a
// transform.
bool drawing_in_3d()
{
    return Vorn::gVornAppBase && Vorn::gVornAppBase->Is3DAccelerated();
}

} // namespace

struct AnimationSpot::State
{
    Vorn::Image* image = nullptr;
    std::shared_ptr<AnimationData> data;
    // Milliseconds, as are the play time and the frame time; the public methods take and return
    // seconds.
    int time = 0;
    int play_time = 0;
    int frame_time = 0;
    // Source rectangle of the current frame within the image, kept by refresh_frame so that
    // drawing need not work it out again.
    Vorn::Rect frame_rect;
    // -1 means no frame is chosen yet; it is also what current_frame gives for an empty table.
    int frame = -1;
    bool playing = false;
    // Set by stop and cleared by play, so a spot that has never run is neither playing nor stopped
    // and draws nothing.
    bool stopped = false;
    bool paused = false;
    bool loop = false;
    bool additive = false;
    bool hide_when_stopped = true;
    int direction = kForward;
    float angle = 0;
    float scale = 1;
    float alpha = 1;
    // The fraction of a pixel left over from the whole position that the base class holds.
    float offset_x = 0;
    float offset_y = 0;
};

AnimationSpot::AnimationSpot() : m_state(std::make_unique<State>()) {}

AnimationSpot::~AnimationSpot() = default;

void AnimationSpot::set_image(Vorn::Image* image)
{
    m_state->image = image;
    if (!image)
        m_state->data.reset();
    else if (Skin* main = skin())
        m_state->data = main->animation_data(*image);
    else
        m_state->data = std::make_shared<AnimationRegularData>(*image);
    // Forgetting the frame number makes the next refresh_frame fetch a rectangle from the new
    // table, even when the number itself comes out the same as before.
    m_state->frame = -1;
    m_state->frame_rect = Vorn::Rect();
    set_dimensions(m_state->data ? m_state->data->frame_size() : math::Dimensions2<int>{0, 0});
}

Vorn::Image* AnimationSpot::frame_image() const
{
    return m_state->image;
}

void AnimationSpot::set_play_time(float seconds)
{
    // A run of 1 second over 8 frames gives 1000 / 8 = 125 ms a frame. Without frames the division
    // is skipped and the frame time becomes 100.
    m_state->play_time = rounded(seconds * 1000);
    const int frames = frame_count();
    const int frame_time = frames > 0 ? rounded(static_cast<float>(m_state->play_time) / frames) : 0;
    // Too short a run for its frames still shows them one by one.
    m_state->frame_time = frame_time == 0 ? 100 : frame_time;
}

float AnimationSpot::play_time() const
{
    return static_cast<float>(m_state->play_time) / 1000;
}

void AnimationSpot::set_time(float seconds)
{
    // The update by zero seconds lets a playing spot notice at once that the new time lies past
    // the end of its run; in a spot that is not playing or is paused it does nothing.
    m_state->time = rounded(seconds * 1000);
    refresh_frame();
    on_update(0);
}

void AnimationSpot::set_loop(bool loop)
{
    m_state->loop = loop;
}

bool AnimationSpot::loop() const
{
    return m_state->loop;
}

void AnimationSpot::set_additive()
{
    m_state->additive = true;
}

bool AnimationSpot::is_additive() const
{
    return m_state->additive;
}

void AnimationSpot::set_hide_when_stopped(bool hide)
{
    m_state->hide_when_stopped = hide;
}

void AnimationSpot::set_direction(int direction)
{
    m_state->direction = direction;
}

int AnimationSpot::direction() const
{
    return m_state->direction;
}

void AnimationSpot::set_angle(float radians)
{
    m_state->angle = radians;
}

float AnimationSpot::angle() const
{
    return m_state->angle;
}

void AnimationSpot::set_scale(float scale)
{
    m_state->scale = scale;
}

float AnimationSpot::scale() const
{
    return m_state->scale;
}

void AnimationSpot::set_alpha(float alpha)
{
    m_state->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float AnimationSpot::alpha() const
{
    return m_state->alpha;
}

void AnimationSpot::set_fractional_position(const math::Point2<float>& position)
{
    // Truncation goes towards zero, so 10.75 splits into 10 and 0.75, and -2.5 into -2 and -0.5.
    // The fractions are stored after set_position, because on_moved clears them.
    const float x = std::trunc(position.x);
    const float y = std::trunc(position.y);
    set_position({static_cast<int>(x), static_cast<int>(y)});
    m_state->offset_x = position.x - x;
    m_state->offset_y = position.y - y;
}

math::Point2<float> AnimationSpot::fractional_position() const
{
    const math::Point2<int> p = position();
    return {static_cast<float>(p.x) + m_state->offset_x, static_cast<float>(p.y) + m_state->offset_y};
}

void AnimationSpot::play()
{
    if (!m_state->image)
        return;
    // Rewinding refreshes the frame as well, so the first draw after play already has a rectangle
    // to show.
    set_time(0);
    m_state->playing = true;
    m_state->stopped = false;
    m_state->paused = false;
}

void AnimationSpot::stop()
{
    // Cleared before the rewind, so that the update inside set_time returns at once and does not
    // enter advance again.
    m_state->playing = false;
    m_state->stopped = true;
    set_time(0);
}

void AnimationSpot::pause()
{
    m_state->paused = true;
}

bool AnimationSpot::is_playing() const
{
    return m_state->playing && !m_state->paused;
}

std::shared_ptr<AnimationData> AnimationSpot::animation_data() const
{
    return m_state->data;
}

int AnimationSpot::frame_count() const
{
    return m_state->data ? m_state->data->frame_count() : 0;
}

int AnimationSpot::current_frame() const
{
    // At 250 ms with 100 ms a frame this is frame 2. At the very end of a run, 1000 / 125 = 8
    // would be one past the last of 8 frames, hence the cap; an empty table gives -1.
    const int by_time = m_state->frame_time > 0 ? m_state->time / m_state->frame_time : 0;
    return std::min(by_time, frame_count() - 1);
}

std::unique_ptr<AnimationSpot> AnimationSpot::clone() const
{
    // The image goes first because set_image sets the size from the frame table; the source's own
    // dimensions are put over it at the end. The times are copied as they stand, not worked out
    // again.
    auto copy = std::make_unique<AnimationSpot>();
    if (m_state->image)
        copy->set_image(m_state->image);
    State& to = *copy->m_state;
    to.play_time = m_state->play_time;
    to.frame_time = m_state->frame_time;
    to.loop = m_state->loop;
    to.additive = m_state->additive;
    to.angle = m_state->angle;
    to.scale = m_state->scale;
    to.alpha = m_state->alpha;
    to.hide_when_stopped = m_state->hide_when_stopped;
    to.direction = m_state->direction;
    copy->set_dimensions(dimensions());
    return copy;
}

bool AnimationSpot::advance(float seconds)
{
    State& s = *m_state;
    const int ms = rounded(seconds * 1000);
    if (s.direction == kForward)
    {
        // A time equal to the play time still belongs to the run. With a play time of 1000, going
        // from 990 by 20 ms gives 1010: a loop starts again at 0 and drops the extra 10 ms, while
        // a single run goes on to its end below.
        s.time += ms;
        if (s.time <= s.play_time)
            return false;
        if (s.loop)
        {
            s.time = 0;
            return false;
        }
        // Shows the last frame's state before the rewind. The nested update comes back into
        // advance with zero seconds, finds 1000 not past 1000 and returns, so the recursion ends
        // there.
        set_time(static_cast<float>(s.play_time) / 1000);
    }
    else if (s.direction == kBackward)
    {
        // The mirror of the forward case: passing below 0 either jumps to the play time in a loop
        // or ends the run.
        s.time -= ms;
        if (s.time >= 0)
            return false;
        if (s.loop)
        {
            s.time = s.play_time;
            return false;
        }
        set_time(0);
    }
    else
        throw_exception("NOT IMPLEMENTED");
    // The run ended: rewinding keeps the first frame.
    stop();
    return true;
}

bool AnimationSpot::refresh_frame()
{
    const int frame = current_frame();
    if (frame == m_state->frame)
        return false;
    m_state->frame = frame;
    static const AnimationFrame kNone;
    const AnimationFrame& f = m_state->data ? m_state->data->frame(static_cast<unsigned>(frame)) : kNone;
    // The table holds corners while Vorn::Rect takes a position and a size: left 40 and right 70
    // become x 40 and width 30.
    m_state->frame_rect = Vorn::Rect(f.rect.left, f.rect.top, f.rect.right - f.rect.left, f.rect.bottom - f.rect.top);
    return true;
}

bool AnimationSpot::on_update(float seconds)
{
    // The result is true when the frame changed or the run ended, and false when the picture is
    // still the same.
    if (!m_state->image || !m_state->playing || m_state->paused)
        return false;
    if (advance(seconds))
        return true;
    return refresh_frame();
}

void AnimationSpot::on_moved()
{
    // A move to a whole position drops the old fraction, which would otherwise shift the new
    // place.
    m_state->offset_x = 0;
    m_state->offset_y = 0;
}

void AnimationSpot::on_draw(Vorn::Graphics* graphics)
{
    const State& s = *m_state;
    if (!graphics || !s.image)
        return;
    // A paused spot still counts as playing here, so it keeps showing its frozen frame.
    if (!s.playing && !(s.stopped && !s.hide_when_stopped))
        return;
    const int previous_mode = graphics->GetDrawMode();
    if (s.additive)
        graphics->SetDrawMode(Vorn::DRAWMODE_ADDITIVE);
    // Without 3D acceleration the angle and the fraction have no effect: a scaled spot is
    // stretched upright at its whole position, and the others are blitted.
    const bool transformed = s.angle != 0 || s.scale != 1 || s.offset_x != 0 || s.offset_y != 0;
    if (transformed && drawing_in_3d())
        draw_transformed(*graphics);
    else if (s.scale != 1)
        draw_scaled(*graphics);
    else
        draw_blit(*graphics);
    if (s.additive)
        graphics->SetDrawMode(previous_mode);
}

void AnimationSpot::draw_transformed(Vorn::Graphics& graphics)
{
    const State& s = *m_state;
    const AnimationFrame& frame = s.data->frame(static_cast<unsigned>(s.frame));
    const math::Point2<float> at = fractional_position();
    const float fx = at.x + static_cast<float>(frame.offset.x);
    const float fy = at.y + static_cast<float>(frame.offset.y);
    Vorn::Transform transform;
    transform.Scale(s.scale, s.scale);
    transform.Rotate(s.angle);
    // Moved last and to the middle of the frame, so that scaling and turning happen about that
    // middle: a frame 40 wide at x 100 is moved to 120.
    transform.Translate(fx + static_cast<float>(s.frame_rect.mWidth) / 2,
                        fy + static_cast<float>(s.frame_rect.mHeight) / 2);
    OpacityTint tint(graphics, rounded(s.alpha * 255));
    graphics.DrawImageTransform(*s.image, transform, s.frame_rect, s.offset_x, s.offset_y);
}

void AnimationSpot::draw_scaled(Vorn::Graphics& graphics)
{
    const State& s = *m_state;
    const AnimationFrame& frame = s.data->frame(static_cast<unsigned>(s.frame));
    const float width = static_cast<float>(s.frame_rect.mWidth);
    const float height = static_cast<float>(s.frame_rect.mHeight);
    // Half of the size change goes to each side, which keeps the middle in place: a width of 100
    // at scale 0.5 starts 25 further right and is 50 wide, and at scale 2 it starts 50 further
    // left and is 200 wide.
    const Vorn::Rect dest(sum(position().x, frame.offset.x, rounded(width * (1 - s.scale) / 2)),
                          sum(position().y, frame.offset.y, rounded(height * (1 - s.scale) / 2)),
                          rounded(width * s.scale), rounded(height * s.scale));
    OpacityTint tint(graphics, rounded(s.alpha * 255));
    graphics.DrawImageStretched(*s.image, dest, s.frame_rect);
}

void AnimationSpot::draw_blit(Vorn::Graphics& graphics)
{
    const State& s = *m_state;
    const AnimationFrame& frame = s.data->frame(static_cast<unsigned>(s.frame));
    // This path writes to the destination image itself, so the context's translation, clip and
    // draw mode are applied by hand. The context's tint plays no part; only the spot's alpha does.
    const int x = rounded(static_cast<float>(sum(position().x, frame.offset.x)) + graphics.mTransX);
    const int y = rounded(static_cast<float>(sum(position().y, frame.offset.y)) + graphics.mTransY);
    // Straight onto the destination, but never outside the context's clip.
    const Vorn::Rect dest =
        Vorn::Rect(x, y, s.frame_rect.mWidth, s.frame_rect.mHeight).Intersection(graphics.mClipRect);
    if (dest.mWidth < 1 || dest.mHeight < 1)
        return;
    // The source shrinks along with the clipped destination: a frame 40 wide at x -10, clipped at
    // 0, draws 30 pixels starting 10 into the frame.
    const Vorn::Rect source(s.frame_rect.mX + dest.mX - x, s.frame_rect.mY + dest.mY - y, dest.mWidth,
                            dest.mHeight);
    graphics.mDestImage->Blt(*s.image, dest.mX, dest.mY, source, Vorn::Color(255, 255, 255, rounded(s.alpha * 255)),
                             graphics.GetDrawMode());
}

} // namespace vantr::lumora
