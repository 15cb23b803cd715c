/*
 * Works out where a person's step ends among the walls, and whether a wall blocks a line of sight.
 * position_dst() builds obstacles for the person's radius, then move() goes straight to the first
 * contact, follows that obstacle through move_along_obstacle() and tries again for the target.
 * Changes to the wall list go through invalidate(), which drops the built obstacles and marks the
 * list as unsaved, so the next movement builds them anew. Sight lines are tested on the bare walls
 * and need no obstacles. init() has to come first, because loading and saving ask the game for the
 * file's path.
 */
#include "minigames/walk/WalkCollisions.h"

#include "minigames/walk/ObstacleCircle.h"
#include "minigames/walk/ObstacleSegment.h"
#include "minigames/walk/PathSegment.h"
#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkDataFiles.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/SettingValues.h"
#include "lumora/gui/Skin.h"

#include <cmath>
#include <exception>
#include <ostream>

namespace vantr::walk {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const lumora::ConfigValueReadOnly<float> g_place_radius("editor/@place_radius", 3.0f);

// Runaway sliding between walls ends at this depth of nested moves.
constexpr int kDepthLimit = 21;
// A distance. reached() compares squares, so it squares this value too and needs no root.
constexpr float kReached = 0.0001f;

// A program-wide depth counter, one step up for as long as the guard lives.
class DepthGuard
{
public:
    // The guard is made after the caller's depth check, so the counter equals the number of calls
    // still running, and it falls again on every way out, exceptions included. A copy would count
    // down twice, hence the deleted copy operations.
    explicit DepthGuard(int& counter) : m_counter(counter)
    {
        const int stack_n = ++m_counter;
        VANTR_EXPECT(stack_n < 10);
    }
    ~DepthGuard() { --m_counter; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_counter;
};

int g_move_depth = 0;
// Counted apart from g_move_depth: a slide runs inside a move, and each chain of nested calls has
// its own limit.
int g_slide_depth = 0;

// An index outside the list is logged with `text`.
bool valid_index(int index, std::size_t size, const char* text)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index >= 0 && std::size_t(index) < size)
        return true;
    expect_failed(text);
    return false;
}

bool reached(const PointF& p, const PointF& end)
{
    return math::length_sq(p - end) < kReached * kReached;
}

} // namespace

WalkCollisions::WalkCollisions() = default;

WalkCollisions::~WalkCollisions() = default;

// The game is stored before load(), which asks it for the path of the wall file.
void WalkCollisions::init(Walk& game)
{
    m_game = &game;
    load();
}

Walk* WalkCollisions::game() const
{
    VANTR_EXPECT(m_game);
    return m_game;
}

// Emptying the obstacles is what makes create_obstacles() build again; without it persons would go
// on colliding with the walls as they were before the change.
void WalkCollisions::invalidate()
{
    m_changed = true;
    m_obstacles.clear();
    m_index.clear();
    m_obj_radius_hack = -1;
}

void WalkCollisions::add_segment(const WallSegment& segment)
{
    m_segments.push_back(segment);
    invalidate();
}

void WalkCollisions::remove_segment(int index)
{
    if (!valid_index(index, m_segments.size(), "index < m_segments.size()"))
        return;
    // Indices held elsewhere can change meaning here: removing 1 from A, B, C, D leaves A, D, C,
    // so index 1 now names D and index 3 nothing.
    m_segments[std::size_t(index)] = m_segments.back();
    m_segments.pop_back();
    invalidate();
}

void WalkCollisions::set_segment(int index, const WallSegment& segment)
{
    if (!valid_index(index, m_segments.size(), "index < m_segments.size()"))
        return;
    WallSegment& stored = m_segments[std::size_t(index)];
    // An equal wall is dropped early, so a drag that does not move the end neither marks the file
    // as unsaved nor costs a rebuild of the obstacles.
    if (stored == segment)
        return;
    stored = segment;
    invalidate();
}

PointF WalkCollisions::segment_end(const SegmentEndId& id) const
{
    if (!valid_index(id.segment_index, m_segments.size(), "id.segment_index < collisions.segments().size()"))
        return {};
    const WallSegment& segment = m_segments[std::size_t(id.segment_index)];
    return id.end == 0 ? segment.a : segment.b;
}

void WalkCollisions::set_segment_end(const SegmentEndId& id, const PointF& point)
{
    if (!valid_index(id.segment_index, m_segments.size(), "id.segment_index < collisions.segments().size()"))
        return;
    // Works on a copy and hands it to set_segment(), which compares it with the stored wall and
    // invalidates only on a real change.
    WallSegment segment = m_segments[std::size_t(id.segment_index)];
    (id.end == 0 ? segment.a : segment.b) = point;
    set_segment(id.segment_index, segment);
}

void WalkCollisions::load()
{
    const Walk* walk = game();
    if (!walk)
        return;
    try {
        if (WalkDataFiles::load_obstacles(walk->file_path("obstacles.dat"), m_segments))
            invalidate();
    } catch (const std::exception& error) {
        LogChannel::unnamed_error().entry() << error.what() << "; the walk game goes on without its walls"
                                            << std::endl;
    }
    // Comes after invalidate(), which sets the flag: walls just read are the same as the file's.
    m_changed = false;
}

void WalkCollisions::save()
{
    const Walk* walk = game();
    if (!walk)
        return;
    WalkDataFiles::save_obstacles(walk->file_path("obstacles.dat"), m_segments);
    // Reached only when the file was written; if saving throws, the walls still count as changed.
    m_changed = false;
}

// Half the picture's diagonal: a picture of 30 by 40 gives sqrt((900 + 1600) * 0.25) = 25. Without
// a picture the person is a bare point.
float WalkCollisions::person_radius(const Vorn::Image* picture)
{
    if (!picture)
        return 0;
    const float w = float(picture->GetWidth());
    const float h = float(picture->GetHeight());
    return std::sqrt((w * w + h * h) * 0.25f);
}

// Builds the grown walls for one radius and keeps them until the walls change or another radius is
// asked for. For a wall from (0, 0) to (100, 0) and radius 25, d is (1, 0) and n is (0, -1), which
// gives one side along y = 25 facing (0, 1), one along y = -25 facing (0, -1), and a circle of
// radius 25 around each end.
void WalkCollisions::create_obstacles(float obj_radius)
{
    ProfileScope scope("WalkCollisions::create_obstacles()");
    VANTR_EXPECT(m_obstacles.empty() || m_obj_radius_hack == obj_radius);
    if (!m_obstacles.empty() && m_obj_radius_hack == obj_radius)
        return;
    m_obj_radius_hack = obj_radius;
    m_obstacles.clear();
    // Room for two sides and two round ends per wall.
    m_obstacles.reserve(m_segments.size() * 4);
    m_index.clear();
    const float r = obj_radius;
    for (const WallSegment& wall : m_segments) {
        const VectorF d = math::normalized(wall.b - wall.a);
        const VectorF n{d.y, -d.x};
        // A wall of no length has no sides: its capsule is its round end.
        const auto make = [&] {
            std::vector<std::shared_ptr<Obstacle>> made;
            if (wall.a != wall.b) {
                made.push_back(std::make_shared<ObstacleSegment>(SegmentF{wall.a - n * r, wall.b - n * r}, n * -1.0f));
                made.push_back(std::make_shared<ObstacleSegment>(SegmentF{wall.a + n * r, wall.b + n * r}, n));
            }
            made.push_back(std::make_shared<ObstacleCircle>(Circle(wall.a, r)));
            made.push_back(std::make_shared<ObstacleCircle>(Circle(wall.b, r)));
            return made;
        };
        for (const auto& obstacle : make())
            m_index.insert(obstacle->box(r), obstacle);
        for (const auto& obstacle : make())
            m_obstacles.push_back(obstacle);
    }
}

// The obstacles must match the radius before move() searches them, so they are brought up to date
// on each call; with unchanged walls and radius that costs only a comparison.
PointF WalkCollisions::position_dst(const Vorn::Image* picture, const PointF& from, const PointF& to)
{
    ProfileScope scope("WalkCollisions::position_dst()");
    const float r = person_radius(picture);
    create_obstacles(r);
    return move(PathSegment({from, to}, {from, to}), r);
}

// Each round is a straight try, a slide along whatever was hit, and a nested call from the point
// the slide reached. It ends when the target is free to reach, when a slide has no length or is
// stopped, or at the depth limit, where the start of the current try is the answer and the person
// keeps the ground gained so far.
PointF WalkCollisions::move(const Path& path, float radius)
{
    ProfileScope scope("WalkCollisions::move()");
    if (g_move_depth >= kDepthLimit)
        return path.start();
    const DepthGuard depth(g_move_depth);
    const PointF target = path.end();
    if (path.is_degenerate())
        return target;
    const Contact hit = find_first_collision(path, radius);
    if (!hit.found)
        return target;
    // The slide aims at the final target, not at the end of the blocked part, so the person
    // follows the wall in the direction that was asked for.
    const SlideResult slide = hit.obstacle->slide(hit.point, target, radius);
    if (slide.path->is_degenerate())
        return hit.point;
    const Slid slid = move_along_obstacle(*hit.obstacle, *slide.path, target, radius);
    // Going on is pointless once another wall has stopped the slide, or when the slide ran to an
    // end at which it must stop.
    if (slid.stopped || (slide.stops_at_end && reached(slid.point, slide.path->end())))
        return slid.point;
    return move(PathSegment({slid.point, target}, {slid.point, target}), radius);
}

// Follows a slide path that may itself run into other walls. At such a contact it turns to a slide
// along the new obstacle towards the same target, and the nested call then treats that obstacle as
// the one being followed. `stopped` tells move() not to try for the target again.
WalkCollisions::Slid WalkCollisions::move_along_obstacle(const Obstacle& obstacle, const Path& path,
                                                         const PointF& target, float radius)
{
    ProfileScope scope("WalkCollisions::move_along_obstacle()");
    if (g_slide_depth >= kDepthLimit)
        return {true, path.start()};
    const DepthGuard depth(g_slide_depth);
    const Contact hit = find_first_collision(path, radius);
    if (!hit.found)
        return {false, path.end()};
    const SlideResult slide = hit.obstacle->slide(hit.point, target, radius);
    if (slide.path->is_degenerate())
        return {true, hit.point};
    // A slide that leads straight back into the first obstacle is a corner.
    if (!obstacle.lets_path_through(*slide.path, radius))
        return {true, hit.point};
    Slid slid = move_along_obstacle(*hit.obstacle, *slide.path, target, radius);
    // The end of a slide that must stop there counts as a stop for the outer calls as well;
    // otherwise move() would start another try from the same point.
    if (slide.stops_at_end && reached(slid.point, slide.path->end()))
        slid.stopped = true;
    return slid;
}

WalkCollisions::Contact WalkCollisions::find_first_collision(const Path& path, float radius) const
{
    ProfileScope scope("WalkCollisions::find_first_collision()");
    // intersect() cuts the path short, so the search works on a copy and the caller's path stays
    // whole.
    const std::shared_ptr<Path> clipped = path.copy();
    Contact contact;
    {
        ProfileScope enum_scope("WalkCollisions::find_first_collision: enum_intersected");
        // Every contact shortens the path, so the last one kept is met first.
        m_index.query(clipped->box(), [&](const std::shared_ptr<Obstacle>& obstacle) {
            ProfileScope handler_scope("EnumHandler::operator()");
            // Once the path has shrunk to nothing, no other obstacle can be met earlier.
            if (clipped->is_degenerate())
                return;
            // The cheap box test uses the path as shortened so far, so later candidates beyond the
            // nearest contact drop out before the exact test.
            if (clipped->box().intersects(obstacle->box(radius)) && clipped->intersect(*obstacle, radius)) {
                contact.found = true;
                contact.point = clipped->end();
                contact.obstacle = obstacle;
            }
        });
    }
    return contact;
}

// Takes the walls as thin lines, not grown by a radius. A wall that is not opaque still stops
// persons but is passed over here.
bool WalkCollisions::collision_exists(const SegmentF& line) const
{
    ProfileScope scope("WalkCollisions::collision_exists()");
    for (const WallSegment& wall : m_segments)
        if (wall.opaque && segments_intersect(line, {wall.a, wall.b}))
            return true;
    return false;
}

void WalkCollisions::draw(Vorn::Graphics& graphics) const
{
    ProfileScope scope("WalkCollisions::draw()");
    if (!g_cheating.value())
        return;
    const float half = g_place_radius.value();
    const auto square = [&](const PointF& p) {
        graphics.FillRect(int(p.x - half), int(p.y - half), int(half * 2), int(half * 2));
    };
    for (const WallSegment& wall : m_segments) {
        // White walls block sight, green ones can be seen through.
        graphics.SetColor(wall.opaque ? Vorn::Color(255, 255, 255) : Vorn::Color(0, 255, 0));
        square(wall.a);
        square(wall.b);
        graphics.DrawLine(int(wall.a.x), int(wall.a.y), int(wall.b.x), int(wall.b.y));
    }
    Vorn::Font* font = lumora::skin() ? lumora::skin()->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    graphics.SetFont(font);
    graphics.SetColor(Vorn::Color(255, 255, 255));
    graphics.DrawString(ansi_to_wide("segments.size = " + int_to_str(int(m_segments.size()))), 200, 150);
    // Shows 0 after a change of the walls until the next movement builds the obstacles.
    graphics.DrawString(ansi_to_wide("obstacles.size = " + int_to_str(int(m_obstacles.size()))), 200, 180);
}

} // namespace vantr::walk
