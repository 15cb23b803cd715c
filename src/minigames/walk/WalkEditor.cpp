/*
 * Edits walls in mode 0 and patrol paths in mode 1 with the mouse. A select press grabs the
 * nearest end or point, update() drags it, and the release leaves an anchor there; a context
 * release then joins the anchor to a new point and moves it on, so repeated clicks draw a chain.
 * The searches snap to existing points within a small radius, which gives joined walls exactly
 * equal ends. Selected path points are held weakly, so they are locked and checked before use.
 * Wall changes are tracked by the collisions, path changes by the editor's own flag.
 */
#include "minigames/walk/WalkEditor.h"

#include "minigames/walk/MoveablePoint_ObstacleSegment.h"
#include "minigames/walk/MoveablePoint_Path.h"
#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkDataFiles.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <ostream>

namespace vantr::walk {

namespace {

const lumora::ConfigValueReadOnly<float> g_place_radius("editor/@place_radius", 3.0f);

constexpr int kKeyDelete = 46;
constexpr float kMinSnapRadius = 6;

// The marker size can be set smaller than is easy to hit, so snapping keeps a least radius: with
// the default 3 it is 6.
float snap_radius()
{
    return std::max(g_place_radius.value(), kMinSnapRadius);
}

// Takes a squared distance. With a radius of 6 the limit is 36, and exactly 36 is already too far.
// The searches start from infinity, so an empty list also counts as nothing near.
bool near(float distance_sq)
{
    return distance_sq < snap_radius() * snap_radius();
}

void square(Vorn::Graphics& graphics, const math::Point2<float>& p)
{
    const float half = g_place_radius.value();
    graphics.FillRect(int(p.x - half), int(p.y - half), int(half * 2), int(half * 2));
}

// For an arrow from (0, 0) to (100, 0), u is (1, 0) and n is (0, -1), so the two strokes of the
// head run from (90, 3) and (90, -3) to the tip. Points no more than one unit apart are skipped,
// as they give no usable direction.
void arrow(Vorn::Graphics& graphics, const math::Point2<float>& p, const math::Point2<float>& q)
{
    if (!(math::length_sq(q - p) > 1))
        return;
    const math::Vector2<float> u = math::normalized(q - p);
    const math::Vector2<float> n{u.y, -u.x};
    const auto line = [&](const math::Point2<float>& from, const math::Point2<float>& to) {
        graphics.DrawLine(int(from.x), int(from.y), int(to.x), int(to.y));
    };
    line(p, q);
    line(q - u * 10.0f - n * 3.0f, q);
    line(q - u * 10.0f + n * 3.0f, q);
}

} // namespace

WalkEditor::WalkEditor(Walk& game) : m_game(game) {}

WalkEditor::~WalkEditor() = default;

WalkEditor::PointF WalkEditor::cursor() const
{
    const math::Point2<int> c = m_game.cursor_position();
    return {float(c.x), float(c.y)};
}

// Null when nothing is selected or the path no longer exists.
std::shared_ptr<WalkEnemyPath> WalkEditor::selected_path() const
{
    return m_path_point_id.path.lock();
}

void WalkEditor::set_mode(int mode)
{
    // Setting the same mode again keeps the anchor, the selection and a running drag; a real
    // change drops them, since they belong to the other kind of object.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_path_point_id = {};
    m_anchor_point = {-1, -1};
    m_moveable_point.reset();
}

// The flag is kept for walls drawn later and is also put on the walls that meet at the anchor.
// set_segment() does not reorder the list, so the indices found stay right through the loop.
void WalkEditor::set_opaque(bool opaque)
{
    m_opaque = opaque;
    WalkCollisions& collisions = m_game.collisions();
    for (const SegmentEndId& end : ends_at_nearest_distance(m_anchor_point)) {
        WallSegment wall = collisions.segments()[std::size_t(end.segment_index)];
        wall.opaque = opaque;
        collisions.set_segment(end.segment_index, wall);
    }
}

void WalkEditor::set_point_rotations(const std::vector<WalkEnemyPath::Rotation>& rotations)
{
    const auto path = selected_path();
    // The stored index can be out of range, so it is tested before it is used.
    if (!path || m_path_point_id.point_index < 0 || std::size_t(m_path_point_id.point_index) >= path->points.size())
        return;
    auto& stored = path->points[std::size_t(m_path_point_id.point_index)].rotations;
    if (stored != rotations) {
        stored = rotations;
        m_changed = true;
    }
}

void WalkEditor::set_path_circular(bool circular)
{
    const auto path = selected_path();
    if (path && path->circular != circular) {
        path->circular = circular;
        m_changed = true;
    }
}

// Gives the exact stored end when one is near, else `c` itself, so a click in the open starts a
// new point. Equal ends matter: delete_at_anchor() finds walls by exact comparison.
WalkEditor::PointF WalkEditor::nearest_wall_end(const PointF& c) const
{
    float best = std::numeric_limits<float>::infinity();
    PointF found = c;
    for (const WallSegment& wall : m_game.collisions().segments())
        for (const PointF& end : {wall.a, wall.b}) {
            const float d = math::length_sq(end - c);
            if (d < best) {
                best = d;
                found = end;
            }
        }
    return near(best) ? found : c;
}

// The first pass finds the least distance, the second collects all ends that have it. Two walls
// sharing the corner (10, 10) are both at squared distance 4 from a cursor at (12, 10), so both
// ends are returned and the corner is dragged as one.
std::vector<SegmentEndId> WalkEditor::ends_at_nearest_distance(const PointF& c) const
{
    const auto& walls = m_game.collisions().segments();
    const auto distance = [&](std::size_t i, int end) {
        return math::length_sq((end == 0 ? walls[i].a : walls[i].b) - c);
    };
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < walls.size(); ++i)
        best = std::min({best, distance(i, 0), distance(i, 1)});
    std::vector<SegmentEndId> ends;
    if (!near(best))
        return ends;
    for (std::size_t i = 0; i < walls.size(); ++i)
        for (int end : {0, 1})
            if (distance(i, end) == best)
                ends.push_back({int(i), end});
    return ends;
}

PathPointID WalkEditor::nearest_path_point(const PointF& c) const
{
    float best = std::numeric_limits<float>::infinity();
    PathPointID found;
    for (const auto& path : m_paths)
        for (std::size_t i = 0; i < path->points.size(); ++i) {
            const float d = math::length_sq(path->points[i].pos - c);
            if (d < best) {
                best = d;
                found = {path, int(i)};
            }
        }
    // An empty id holds no path, so selected_path() then gives null and the callers see that
    // nothing was hit.
    return near(best) ? found : PathPointID{};
}

// Searches this one path only, so a new point does not snap to another path's points.
WalkEditor::PointF WalkEditor::nearest_point_of_path(const WalkEnemyPath& path, const PointF& c) const
{
    float best = std::numeric_limits<float>::infinity();
    PointF found = c;
    for (const auto& point : path.points) {
        const float d = math::length_sq(point.pos - c);
        if (d < best) {
            best = d;
            found = point.pos;
        }
    }
    return near(best) ? found : c;
}

void WalkEditor::on_select_press()
{
    const PointF c = cursor();
    if (m_mode == 0) {
        const std::vector<SegmentEndId> ends = ends_at_nearest_distance(c);
        if (ends.empty())
            return;
        WalkCollisions& collisions = m_game.collisions();
        m_moveable_point = std::make_shared<MoveablePoint_ObstacleSegment>(collisions, ends, c);
        // Grabbing a corner also gives all walls that meet there the current opaque flag, even if
        // the mouse does not move.
        for (const SegmentEndId& end : ends) {
            WallSegment wall = collisions.segments()[std::size_t(end.segment_index)];
            wall.opaque = m_opaque;
            collisions.set_segment(end.segment_index, wall);
        }
    } else if (m_mode == 1) {
        m_path_point_id = nearest_path_point(c);
        // The index needs no test here: it was found just now in the same path.
        if (const auto path = selected_path())
            m_moveable_point = std::make_shared<MoveablePoint_Path>(
                m_path_point_id, path->points[std::size_t(m_path_point_id.point_index)].pos, c,
                [this](const PathPointID& id, const PointF& p) { move_path_point(id, p); });
    }
}

// Searches again at the release position, so the anchor is the exact end or point lying there
// after the drag, or the bare cursor position when nothing is near.
void WalkEditor::on_select_release()
{
    const PointF c = cursor();
    if (m_mode == 0) {
        m_anchor_point = nearest_wall_end(c);
    } else if (m_mode == 1) {
        m_path_point_id = nearest_path_point(c);
        const auto path = selected_path();
        m_anchor_point = path ? path->points[std::size_t(m_path_point_id.point_index)].pos : c;
    }
    m_moveable_point.reset();
}

void WalkEditor::on_context_release()
{
    const PointF c = cursor();
    if (m_mode == 0) {
        const PointF s = nearest_wall_end(c);
        // The first click has no anchor and only sets one. A click on the anchor itself adds
        // nothing, which keeps walls without length out. Clicks at (0, 0), (50, 0) and (50, 50)
        // therefore make two walls.
        if (anchor_present() && s != m_anchor_point)
            m_game.collisions().add_segment({m_anchor_point, s, m_opaque});
        m_anchor_point = s;
    } else if (m_mode == 1 && anchor_present()) {
        auto path = selected_path();
        // With no path selected, the anchor becomes the first point of a new one. The list has to
        // own the path, because the selection holds it only weakly and would lose it at the end of
        // this call.
        if (!path) {
            path = std::make_shared<WalkEnemyPath>();
            path->points.push_back({m_anchor_point, {}});
            m_paths.push_back(path);
            m_path_point_id = {path, 0};
        }
        const PointF q = nearest_point_of_path(*path, c);
        // Points are added at the path's end, whichever of its points was selected, and the new
        // one becomes both selection and anchor for the next click.
        path->points.push_back({q, {}});
        m_changed = true;
        m_path_point_id.point_index = int(path->points.size()) - 1;
        m_anchor_point = q;
    }
}

void WalkEditor::delete_at_anchor()
{
    if (!anchor_present())
        return;
    if (m_mode == 0) {
        WalkCollisions& collisions = m_game.collisions();
        for (std::size_t i = 0; i < collisions.segments().size();) {
            const WallSegment& wall = collisions.segments()[i];
            // remove_segment() puts the last wall at this index, so `i` stays where it is and that
            // wall is tested next; stepping on would skip it.
            if (wall.a == m_anchor_point || wall.b == m_anchor_point)
                collisions.remove_segment(int(i));
            else
                ++i;
        }
    } else if (m_mode == 1) {
        // Here the nearest point within the snap radius goes, not only one exactly at the anchor.
        const PathPointID id = nearest_path_point(m_anchor_point);
        const auto path = id.path.lock();
        if (!path)
            return;
        path->points.erase(path->points.begin() + id.point_index);
        // A path without points is removed from the list, since nothing could select it any more.
        if (path->points.empty())
            std::erase(m_paths, path);
        m_changed = true;
        // A selection on a removed path or past its path's end names nothing.
        const auto selected = selected_path();
        // The list is searched because `path` above still keeps a removed path alive, so locking
        // the selection alone would not show that it is gone.
        if (!selected || std::find(m_paths.begin(), m_paths.end(), selected) == m_paths.end() ||
            std::size_t(m_path_point_id.point_index) >= selected->points.size())
            m_path_point_id = {};
    }
}

void WalkEditor::update()
{
    // Deletes on each update during which the key is down, before the drag is carried on.
    if (m_game.key_down(kKeyDelete))
        delete_at_anchor();
    if (m_moveable_point)
        m_moveable_point->drag(cursor());
}

void WalkEditor::move_path_point(const PathPointID& id, const math::Point2<float>& position)
{
    const auto path = id.path.lock();
    // The drag holds the point weakly, and the path can be gone by the time it moves.
    if (!path)
        return;
    if (id.point_index < 0 || std::size_t(id.point_index) >= path->points.size()) {
        expect_failed("id.point_index < id.path.lock()->points.size()");
        return;
    }
    PointF& pos = path->points[std::size_t(id.point_index)].pos;
    // An unmoved cursor leaves the unsaved mark alone.
    if (pos != position) {
        pos = position;
        m_changed = true;
    }
}

void WalkEditor::load_enemies()
{
    try {
        WalkDataFiles::load_enemies(m_game.file_path("enemies.dat"), m_paths);
    } catch (const std::exception& error) {
        LogChannel::unnamed_error().entry() << error.what() << "; the walk game goes on without its enemies"
                                            << std::endl;
    }
    // Also after a failed load, which leaves the paths as they were.
    m_changed = false;
}

void WalkEditor::save_enemies()
{
    WalkDataFiles::save_enemies(m_game.file_path("enemies.dat"), m_paths);
    // Not reached when saving throws, so the paths then stay marked as unsaved.
    m_changed = false;
}

void WalkEditor::draw(Vorn::Graphics& graphics) const
{
    if (!VANTR_EXPECT(0 <= mode() && mode() < 2))
        return;
    if (Vorn::Font* font = lumora::skin() ? lumora::skin()->find_font("DebugFont") : nullptr) {
        // Each mode shows the star for its own file: the collisions keep the mark for the walls,
        // the editor the one for the paths.
        const bool unsaved = m_mode == 0 ? m_game.collisions().changed() : m_changed;
        graphics.SetFont(font);
        graphics.SetColor(Vorn::Color(255, 255, 255));
        graphics.DrawString(std::wstring(m_mode == 0 ? L"obstacles" : L"enemies") + (unsaved ? L" *" : L""), 50, 80);
    }
    if (anchor_present()) {
        graphics.SetColor(Vorn::Color(0, 0, 255));
        square(graphics, m_anchor_point);
    }
}

void WalkEditor::draw_paths(Vorn::Graphics& graphics) const
{
    for (const auto& path : m_paths) {
        const auto& points = path->points;
        graphics.SetColor(Vorn::Color(255, 0, 0));
        // Written as i + 1 < size because size() - 1 would wrap round for an empty path. A path of
        // a single point draws nothing.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            square(graphics, points[i].pos);
            square(graphics, points[i + 1].pos);
            arrow(graphics, points[i].pos, points[i + 1].pos);
        }
        // The way back from the last point to the first is drawn in a darker red: three points
        // give two bright arrows and this one.
        if (path->circular && points.size() > 1) {
            graphics.SetColor(Vorn::Color(155, 0, 0));
            arrow(graphics, points.back().pos, points.front().pos);
        }
    }
}

} // namespace vantr::walk
