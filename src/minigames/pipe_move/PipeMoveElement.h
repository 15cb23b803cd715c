#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::pipe_move {

class PipeMove;
struct AttachTarget;

// One piece of the cut pipe picture: where it lies, whether the player holds
// it, its state in the life of a piece and the joints along its four sides
// through which it links to other pieces. It moves by a shift along an
// accelerated progress (into and out of the pipe) or by following the
// cursor, and sounds each change of state.
class PipeMoveElement
{
public:
    enum State
    {
        loose = 0,
        attached = 1,
        attaching = 2,
        detaching = 3,
        welding = 4
    };

    // A joint by its piece, side (0 top, 1 left, 2 bottom, 3 right) and
    // position in that side's list.
    struct ConnectionId
    {
        std::weak_ptr<PipeMoveElement> element;
        int side = 0;
        int index = 0;
    };

    // A joint: a line of piece pixels from start to end, and the joint it
    // is linked to (none while free).
    struct Connection
    {
        math::Point2<int> start;
        math::Point2<int> end;
        Vorn::Color colour;
        ConnectionId partner;

        // Free when unlinked or when its partner's piece is gone.
        bool free() const { return partner.element.expired(); }
    };

    struct Side
    {
        math::Point2<int> first;
        math::Point2<int> last;
        math::Point2<int> outward;
        std::vector<Connection> connections;
    };

    static int opposite(int side) { return (side + 2) % 4; }

    PipeMoveElement(PipeMove& game, std::shared_ptr<Vorn::MemoryImage> image,
                    std::shared_ptr<Vorn::MemoryImage> shadow_image, const math::Point2<int>& start_position,
                    int order);
    ~PipeMoveElement();
    PipeMoveElement(const PipeMoveElement&) = delete;
    PipeMoveElement& operator=(const PipeMoveElement&) = delete;

    // The start and end pieces: attached for good.
    void fix();
    void set_position(const math::Point2<int>& position);
    void set_order(int order) { m_order = order; }
    void set_shadow_position(const math::Point2<int>& position);
    // Files a joint under the side facing `outward`; one no side faces is dropped.
    void add_connection(const math::Point2<int>& start, const math::Point2<int>& end, const Vorn::Color& colour,
                        const math::Point2<int>& outward);

    void update(float seconds);
    void draw(Vorn::Graphics& graphics);
    void draw_shadow(Vorn::Graphics& graphics);

    // The left button went down on the piece, or came up.
    void on_catch();
    void on_release();

    // Attached at once where it fits exactly, linked, and the weld to follow.
    void snap_to(const AttachTarget& target);
    void request_welding();
    // Comes loose where it lies.
    void drop();

    // An opaque pixel (alpha 10 or more) of the unscaled picture at `point`.
    bool hit_test(const math::Point2<int>& point) const;
    math::Point2<int> pixel_position() const;
    math::Point2<int> shadow_pixel_position() const;
    math::Point2<float> position() const { return m_position; }
    math::Point2<float> shadow_position() const { return m_shadow_position; }
    float scale() const;

    State state() const { return m_state; }
    bool held() const { return m_held; }
    bool fixed() const { return m_fixed; }
    int order() const { return m_order; }
    float weld_progress() const { return m_weld_progress; }
    const std::array<Side, 4>& sides() const { return m_sides; }
    std::array<Side, 4>& sides() { return m_sides; }
    // The joint linked to (side, index); empty while free.
    ConnectionId link(int side, int index) const;
    const AttachTarget& target() const;
    Vorn::MemoryImage* image() const { return m_image.get(); }

private:
    class AttachingEffect;
    struct Movers;

    void start_attaching(const AttachTarget& target);
    void set_attached(const AttachTarget& target);
    void start_welding();
    void start_detaching();
    void set_detached(const math::Point2<int>& point);
    void set_followers_active(bool active);
    // The draw order of the piece the first pair joins.
    int partner_order(const AttachTarget& target) const;
    void request_cursor();
    void draw_spot(Vorn::Graphics& graphics, lumora::AnimationSpot& spot, const math::Point2<float>& at,
                   const math::Point2<int>& pixel_at);

    PipeMove& m_game;
    State m_state = loose;
    bool m_held = false;
    bool m_fixed = false;
    bool m_weld_requested = false;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_shadow_image;
    lumora::AnimationSpot m_image_spot;
    lumora::AnimationSpot m_shadow_spot;
    math::Point2<float> m_position;
    math::Point2<float> m_shadow_position;
    int m_order = 0;
    std::array<Side, 4> m_sides;
    std::unique_ptr<AttachTarget> m_target;
    math::Point2<int> m_catch_point;
    float m_weld_progress = 0;
    std::list<std::shared_ptr<AttachingEffect>> m_effects;
    std::unique_ptr<Movers> m_movers;
};

// A joint of the moving piece and the joint of a piece in the pipe it meets.
struct AttachPair
{
    PipeMoveElement::ConnectionId first;
    PipeMoveElement::ConnectionId second;
};

// Where a piece goes (its left-top corner) and the joints it links there.
struct AttachTarget
{
    math::Point2<int> position;
    std::vector<AttachPair> pairs;
};

// Places ordered by x, then y.
struct PointByXThenY
{
    bool operator()(const math::Point2<int>& a, const math::Point2<int>& b) const
    {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

// The places where a piece fits, each with the joints it would link.
using AttachCandidates = std::map<math::Point2<int>, std::vector<AttachPair>, PointByXThenY>;

} // namespace vantr::pipe_move
