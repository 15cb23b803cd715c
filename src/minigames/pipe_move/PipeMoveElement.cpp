/*
 * Takes one pipe piece through its life: loose, shifting into place, attached, welding and pulled
 * out again. Catch and release record what the player did or start a weld, and update() moves the
 * states on frame by frame. A shift mover and a cursor follower add to the same position, and
 * another two to the shadow's, so a shift and a drag can run together. The stored target supplies
 * the place, the pairs to link and the joints to weld. Links belong to the game: set_attached()
 * ends in connect() and set_detached() in disconnect(), which may call back into other pieces
 * through snap_to() and drop().
 */
#include "minigames/pipe_move/PipeMoveElement.h"

#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "logic/AcceleratedMover.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"

#include <cmath>

namespace vantr::pipe_move {

namespace {

// When set, draw() outlines the joints over the piece.
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

// Alpha from which a pixel takes a click.
constexpr std::uint32_t kHitAlpha = 10;

const char* const kSoundCatch = "data//sound//game//PipeMove//element_catch";
const char* const kSoundStartAttaching = "data//sound//game//PipeMove//element_start_attaching";
const char* const kSoundAttached = "data//sound//game//PipeMove//element_attached";
const char* const kSoundStartWelding = "data//sound//game//PipeMove//element_start_welding";
const char* const kSoundStartDetaching = "data//sound//game//PipeMove//element_start_detaching";
const char* const kSoundDetached = "data//sound//game//PipeMove//element_detached";

math::Point2<float> to_float(const math::Point2<int>& p)
{
    return {float(p.x), float(p.y)};
}

math::Point2<int> rounded(const math::Point2<float>& p)
{
    return {int(p.x + 0.5f), int(p.y + 0.5f)};
}

// The spot gets a raw pointer, so its owner keeps the shared_ptr of the picture beside it for as
// long as the spot may draw.
void start_spot(lumora::AnimationSpot& spot, Vorn::MemoryImage* image, float play_time, bool loop)
{
    spot.set_image(image);
    spot.set_play_time(play_time);
    spot.set_loop(loop);
    spot.set_hide_when_stopped(false);
}

// Moves a point by an offset as an accelerated progress runs from 0 to 1.
class ShiftMover
{
public:
    explicit ShiftMover(math::Point2<float>& point) : m_point(point) {}

    // The offset is relative to wherever the point is now; the progress mark must restart at 0 or
    // the first step would be measured from the previous shift.
    void start(const math::Point2<float>& offset, const game::logic::AcceleratedMoverSettings& params)
    {
        m_last_progress = 0;
        m_offset = offset;
        m_mover.start(0, 1, params);
    }

    void update(float seconds)
    {
        if (m_mover.done())
            return;
        m_mover.update(seconds);
        const float progress = m_mover.value();
        // Adds just the gain since the last step instead of setting the point, so that movement
        // added by a CursorFollower in the meantime is kept. With an offset of 10, going from
        // progress 0.3 to 0.5 adds 2.
        m_point += m_offset * (progress - m_last_progress);
        m_last_progress = progress;
    }

    bool finished() const { return m_mover.done(); }
    float progress() const { return m_mover.value(); }

private:
    math::Point2<float>& m_point;
    math::Point2<float> m_offset;
    game::logic::AcceleratedMover m_mover;
    float m_last_progress = 0;
};

// Moves a point as the cursor moves, while active.
class CursorFollower
{
public:
    CursorFollower(math::Point2<float>& point, const PipeMove& game) : m_point(point), m_game(game) {}

    void set_active(bool active)
    {
        m_active = active;
        // Taking the cursor's place here keeps the point from jumping by the distance the cursor
        // travelled while the follower was inactive.
        m_last = m_game.cursor_position();
    }

    void update()
    {
        if (!m_active)
            return;
        const math::Point2<int> now = m_game.cursor_position();
        m_point += to_float(now - m_last);
        m_last = now;
    }

private:
    math::Point2<float>& m_point;
    const PipeMove& m_game;
    bool m_active = false;
    math::Point2<int> m_last;
};

} // namespace

// Index 0 moves the piece and index 1 its shadow. The movers hold references to the piece's own
// members, which is one reason a piece must not be copied.
struct PipeMoveElement::Movers
{
    Movers(math::Point2<float>& position, math::Point2<float>& shadow_position, const PipeMove& game)
        : shift{ShiftMover(position), ShiftMover(shadow_position)},
          follow{CursorFollower(position, game), CursorFollower(shadow_position, game)}
    {
    }

    std::array<ShiftMover, 2> shift;
    std::array<CursorFollower, 2> follow;
};

// The welding animation running along one joint as the weld progresses.
class PipeMoveElement::AttachingEffect
{
public:
    AttachingEffect(PipeMoveElement& element, int side, int index) : m_element(element), m_side(side), m_index(index)
    {
        const PipeMoveSettings& settings = element.m_game.settings();
        m_image = element.m_game.image(settings.attaching_animation_image_path);
        start_spot(m_spot, m_image.get(), settings.attaching_animation_play_time, true);
    }

    void update(float seconds)
    {
        if (!m_spot.is_playing())
            m_spot.play();
        // Looks the joint up by side and index on each step, so the side lists must keep their
        // order while a weld runs.
        const Connection& c = m_element.m_sides[std::size_t(m_side)].connections[std::size_t(m_index)];
        const math::Point2<float> along =
            to_float(c.start) + to_float(c.end - c.start) * m_element.m_weld_progress;
        const math::Dimensions2<int> frame = m_spot.dimensions();
        // Centres the frame on the weld point. A joint from (0, 10) to (0, 30) at progress 0.25
        // gives (0, 15) within the piece, less half the frame's size.
        m_spot.set_fractional_position(m_element.m_position + along -
                                       math::Point2<float>{frame.width * 0.5f, frame.height * 0.5f});
        m_spot.update(seconds);
    }

    void draw(Vorn::Graphics& graphics) { m_spot.draw(&graphics); }

private:
    PipeMoveElement& m_element;
    int m_side;
    int m_index;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    lumora::AnimationSpot m_spot;
};

// The piece begins loose, so its shadow lies at the raised distance. The movers bind to the two
// positions, which are declared, and so initialised, before them.
PipeMoveElement::PipeMoveElement(PipeMove& game, std::shared_ptr<Vorn::MemoryImage> image,
                                 std::shared_ptr<Vorn::MemoryImage> shadow_image,
                                 const math::Point2<int>& start_position, int order)
    : m_game(game),
      m_image(std::move(image)),
      m_shadow_image(std::move(shadow_image)),
      m_position(to_float(start_position)),
      m_shadow_position(to_float(start_position + game.settings().up_shadow_shift)),
      m_order(order),
      m_target(std::make_unique<AttachTarget>()),
      m_movers(std::make_unique<Movers>(m_position, m_shadow_position, game))
{
    start_spot(m_image_spot, m_image.get(), 1.0f, false);
    start_spot(m_shadow_spot, m_shadow_image.get(), 1.0f, false);
    m_image_spot.play();
    m_shadow_spot.play();
    const int w = m_image ? m_image->GetWidth() : 0;
    const int h = m_image ? m_image->GetHeight() : 0;
    // Sides are stored as first pixel, last pixel, outward direction and joints, in the order top,
    // left, bottom, right that ConnectionId and opposite() count on. Without a picture the size is
    // taken as 0, which leaves the last pixel at -1.
    m_sides[0] = {{0, 0}, {w - 1, 0}, {0, -1}, {}};
    m_sides[1] = {{0, 0}, {0, h - 1}, {-1, 0}, {}};
    m_sides[2] = {{0, h - 1}, {w - 1, h - 1}, {0, 1}, {}};
    m_sides[3] = {{w - 1, 0}, {w - 1, h - 1}, {1, 0}, {}};
}

PipeMoveElement::~PipeMoveElement() = default;

// Sets the state directly, with no sound, target or link; on_catch() then ignores the piece
// because of the flag.
void PipeMoveElement::fix()
{
    m_state = attached;
    m_fixed = true;
}

// Leaves the shadow where it is; a caller that moves the piece has to place the shadow as well.
void PipeMoveElement::set_position(const math::Point2<int>& position)
{
    m_position = to_float(position);
}

void PipeMoveElement::set_shadow_position(const math::Point2<int>& position)
{
    m_shadow_position = to_float(position);
}

void PipeMoveElement::add_connection(const math::Point2<int>& start, const math::Point2<int>& end,
                                     const Vorn::Color& colour, const math::Point2<int>& outward)
{
    bool success = false;
    for (Side& side : m_sides) {
        if (side.outward == outward) {
            // The place in this list becomes the joint's index in a ConnectionId, so joints must
            // not be reordered or removed once linked.
            side.connections.push_back({start, end, colour, {}});
            success = true;
            break;
        }
    }
    VANTR_EXPECT(success);
}

math::Point2<int> PipeMoveElement::pixel_position() const
{
    return rounded(m_position);
}

math::Point2<int> PipeMoveElement::shadow_pixel_position() const
{
    return rounded(m_shadow_position);
}

bool PipeMoveElement::hit_test(const math::Point2<int>& point) const
{
    if (!m_image)
        return false;
    // Uses the same rounding as drawing at rest. For a piece at (50, 20) and 100 pixels wide,
    // point (53, 22) becomes (3, 2), which is pixel 203.
    const math::Point2<int> p = point - pixel_position();
    if (p.x < 0 || p.y < 0 || p.x >= m_image->GetWidth() || p.y >= m_image->GetHeight())
        return false;
    return (m_image->GetBits()[p.x + p.y * m_image->GetWidth()] >> 24) >= kHitAlpha;
}

// Blends along the piece's shift, so size and movement end together. With an up_scale of 1.2,
// halfway through either shift gives 1.1. A piece released during detaching drops to 1 as soon as
// it is loose.
float PipeMoveElement::scale() const
{
    const float up = m_game.settings().up_scale;
    const float p = m_movers->shift[0].progress();
    switch (m_state) {
    case loose:
        return m_held ? up : 1.0f;
    case attaching:
        return up + (1.0f - up) * p;
    case detaching:
        return 1.0f + (up - 1.0f) * p;
    case attached:
    case welding:
        break;
    }
    return 1.0f;
}

PipeMoveElement::ConnectionId PipeMoveElement::link(int side, int index) const
{
    return m_sides[std::size_t(side)].connections[std::size_t(index)].partner;
}

const AttachTarget& PipeMoveElement::target() const
{
    return *m_target;
}

void PipeMoveElement::on_catch()
{
    // Catches during attaching, detaching or welding match neither branch and are ignored.
    if (m_state == loose) {
        m_held = true;
        m_order = m_game.max_element_order() + 1;
        set_followers_active(true);
        lumora::play_sound(kSoundCatch);
    } else if (m_state == attached && !m_fixed) {
        // The piece is held but does not follow the cursor yet; update() pulls it out once the
        // cursor is far enough from the catch point. Letting go earlier welds it again, which also
        // restores its draw order.
        m_held = true;
        m_order = m_game.max_element_order() + 1;
        m_catch_point = m_game.cursor_position();
    }
}

void PipeMoveElement::on_release()
{
    if (!m_held)
        return;
    // An attached piece can weld at once, while one still shifting in leaves a request for
    // update() to take up on arrival. A piece released while detaching just finishes its shift and
    // comes loose.
    if (m_state == attached)
        start_welding();
    else if (m_state == attaching)
        m_weld_requested = true;
    m_held = false;
    set_followers_active(false);
}

void PipeMoveElement::update(float seconds)
{
    switch (m_state) {
    case loose:
        if (m_held) {
            m_target->pairs.clear();
            const AttachCandidates candidates = m_game.find_attach_positions(*this, m_game.settings().attach_radius);
            // The map is ordered by x, then y, so the first candidate is the leftmost place, not
            // the nearest: of (12, 5) and (10, 9) it takes (10, 9).
            if (!candidates.empty())
                start_attaching({candidates.begin()->first, candidates.begin()->second});
        }
        break;
    case attached: {
        // Serves request_welding() on a piece that is already attached, and comes before the
        // pull-out check.
        if (m_weld_requested) {
            m_weld_requested = false;
            start_welding();
            break;
        }
        const math::Point2<int> moved = m_game.cursor_position() - m_catch_point;
        const long long reach = m_game.settings().detach_radius;
        // Compares squares in long long, which avoids a root and int overflow. With a radius of
        // 20, a move of (12, 16) gives 144 + 256 = 400 and detaches.
        if (m_held && length_sq(math::Point2<long long>{moved.x, moved.y}) >= reach * reach)
            start_detaching();
        break;
    }
    case attaching:
        if (m_movers->shift[0].finished() && m_movers->shift[1].finished()) {
            // Sets the exact target, since the summed float steps may end slightly off it.
            m_position = to_float(m_target->position);
            if (m_weld_requested) {
                m_weld_requested = false;
                start_welding();
            } else {
                // No release has come, so the player still holds the piece; the pull-out distance
                // is measured from here, not from where the drag began.
                m_catch_point = m_game.cursor_position();
                set_attached(AttachTarget(*m_target));
            }
        }
        break;
    case detaching:
        if (m_movers->shift[0].finished() && m_movers->shift[1].finished())
            set_detached(pixel_position());
        break;
    case welding: {
        // Without a welding time the weld is done at once.
        const float time = m_game.settings().attaching_time;
        // With a time of 2 seconds, a frame of 0.5 seconds adds 0.25.
        m_weld_progress = time > 0 ? m_weld_progress + seconds / time : 1.0f;
        if (m_weld_progress >= 1.0f) {
            m_effects.clear();
            // A piece that attached while held has been through connect() already, so it gets the
            // same pairs a second time here. The argument is a copy because set_attached()
            // overwrites the stored target.
            set_attached(AttachTarget(*m_target));
        } else {
            for (const auto& effect : m_effects)
                effect->update(seconds);
        }
        break;
    }
    }
    // Runs after the switch, so a shift started above takes its first step in this same update,
    // and its end is noticed in the next one.
    for (ShiftMover& mover : m_movers->shift)
        mover.update(seconds);
    for (CursorFollower& follower : m_movers->follow)
        follower.update();
    request_cursor();
}

void PipeMoveElement::request_cursor()
{
    if (m_game.is_testing())
        return;
    if (m_held) {
        m_game.set_cursor(2);
        return;
    }
    if (m_fixed || (m_state != loose && m_state != attached))
        return;
    // The game's pick is the topmost piece, so a piece covered at the cursor does not ask for the
    // pointer.
    if (m_game.element_under_cursor().get() == this)
        m_game.set_cursor(1);
}

int PipeMoveElement::partner_order(const AttachTarget& target) const
{
    if (target.pairs.empty())
        return m_order;
    const auto partner = target.pairs.front().second.element.lock();
    return partner ? partner->order() : m_order;
}

void PipeMoveElement::start_attaching(const AttachTarget& target)
{
    m_state = attaching;
    *m_target = target;
    const PipeMoveSettings& s = m_game.settings();
    const math::Point2<float> offset = to_float(target.position) - m_position;
    m_movers->shift[0].start(offset, s.shift_mover_params);
    // The shadow makes the same move and also closes in from the raised to the lowered distance.
    // With offset (4, -3), up shift (10, 10) and down shift (2, 2) it moves by (-4, -11).
    m_movers->shift[1].start(to_float(s.down_shadow_shift - s.up_shadow_shift) + offset, s.shift_mover_params);
    m_order = partner_order(target);
    // The piece stays held, but from here the shift alone must bring it to the target.
    set_followers_active(false);
    lumora::play_sound(kSoundStartAttaching);
}

void PipeMoveElement::set_attached(const AttachTarget& target)
{
    m_state = attached;
    *m_target = target;
    m_position = to_float(target.position);
    m_order = partner_order(target);
    lumora::play_sound(kSoundAttached);
    // Comes last because connect() may snap in another piece, so this one's state, place and order
    // have to be settled first.
    m_game.connect(*this, m_target->pairs);
}

void PipeMoveElement::start_welding()
{
    m_state = welding;
    m_weld_progress = 0;
    m_effects.clear();
    for (const AttachPair& pair : m_target->pairs)
        m_effects.push_back(std::make_shared<AttachingEffect>(*this, pair.first.side, pair.first.index));
    lumora::play_sound(kSoundStartWelding);
}

void PipeMoveElement::start_detaching()
{
    m_state = detaching;
    const PipeMoveSettings& s = m_game.settings();
    const math::Point2<int> d = m_game.cursor_position() - m_catch_point;
    // The cursor has already moved by d, which the shifts make up while the followers take over
    // from now on. With d (12, 16), up (10, 10) and down (2, 2) the piece moves (4, 8) and the
    // shadow (12, 16), which leaves them the raised distance apart.
    m_movers->shift[0].start(to_float(d + s.down_shadow_shift - s.up_shadow_shift), s.shift_mover_params);
    m_movers->shift[1].start(to_float(d), s.shift_mover_params);
    set_followers_active(true);
    lumora::play_sound(kSoundStartDetaching);
}

void PipeMoveElement::set_detached(const math::Point2<int>& point)
{
    m_state = loose;
    m_position = to_float(point);
    m_effects.clear();
    lumora::play_sound(kSoundDetached);
    // The links last through the detaching shift and go here. The state is loose beforehand, and
    // drop() comes back through this call for pieces that lose their anchor.
    m_game.disconnect(*this);
}

void PipeMoveElement::snap_to(const AttachTarget& target)
{
    const PipeMoveSettings& s = m_game.settings();
    m_order = partner_order(target);
    // Does in one step what the shift does over time. It must run before set_attached(), which
    // overwrites the m_position it reads.
    m_shadow_position += to_float(s.down_shadow_shift - s.up_shadow_shift) + (to_float(target.position) - m_position);
    set_attached(target);
}

void PipeMoveElement::request_welding()
{
    m_weld_requested = true;
}

void PipeMoveElement::drop()
{
    const PipeMoveSettings& s = m_game.settings();
    // Reverses the lowering of the shadow; the piece keeps its place and skips the detaching
    // shift.
    m_shadow_position += to_float(s.up_shadow_shift - s.down_shadow_shift);
    set_detached(pixel_position());
}

void PipeMoveElement::set_followers_active(bool active)
{
    for (CursorFollower& follower : m_movers->follow)
        follower.set_active(active);
}

void PipeMoveElement::draw_spot(Vorn::Graphics& graphics, lumora::AnimationSpot& spot,
                                const math::Point2<float>& at, const math::Point2<int>& pixel_at)
{
    spot.set_scale(scale());
    // Fractional positions keep a shift smooth; in the other states whole pixels keep the picture
    // in line with hit_test().
    if (m_state == attaching || m_state == detaching)
        spot.set_fractional_position(at);
    else
        spot.set_position(pixel_at);
    spot.draw(&graphics);
}

void PipeMoveElement::draw_shadow(Vorn::Graphics& graphics)
{
    draw_spot(graphics, m_shadow_spot, m_shadow_position, shadow_pixel_position());
}

void PipeMoveElement::draw(Vorn::Graphics& graphics)
{
    draw_spot(graphics, m_image_spot, m_position, pixel_position());
    if (g_cheating.value()) {
        const math::Point2<int> at = pixel_position();
        const Vorn::Color before = graphics.GetColor();
        for (const Side& side : m_sides) {
            for (const Connection& c : side.connections) {
                // Free joints are red and linked ones yellow; the lines use the unscaled place, so
                // they can stand off a piece drawn larger.
                graphics.SetColor(c.free() ? Vorn::Color(255, 0, 0) : Vorn::Color(255, 255, 0));
                graphics.DrawLine(at.x + c.start.x, at.y + c.start.y, at.x + c.end.x, at.y + c.end.y);
            }
        }
        graphics.SetColor(before);
    }
    for (const auto& effect : m_effects)
        effect->draw(graphics);
}

} // namespace vantr::pipe_move
