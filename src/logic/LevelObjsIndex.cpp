/*
 * Finds the objects under a screen point through one rectangle grid per plane of each window. The
 * update passes material objects to index, which touches the grids only when an object's window,
 * plane or rectangle has changed. A search converts the point to window and then plane coordinates
 * to query the grids, while PlaneQuery tests the shapes against the unconverted screen point.
 * Planes are taken from index 0 upwards, and the first with an exact hit ends the search.
 * m_placement holds the handles of the grid entries, so it must change in step with m_windows.
 */
#include "logic/LevelObjsIndex.h"

#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "logic/Shape.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigValueReadOnly.h"

#include <cmath>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<float> g_box_search_size("game/@objs_box_search_size", 5.0f);

using Rect = math::Box2<float>;

// A square centred on `p`: side 5 around (10, 20) gives left 7.5, top 17.5, right 12.5 and bottom
// 22.5.
Rect box_around(const math::Point2<float>& p, float side)
{
    const float left = p.x - side / 2;
    const float top = p.y - side / 2;
    return {left, top, left + side, top + side};
}

// The search on one plane: the highest object whose shape holds the point,
// and the objects only the box reaches.
class PlaneQuery
{
public:
    PlaneQuery(const math::Point2<float>& point, bool point_only)
        : m_point(point), m_box(box_around(point, g_box_search_size.value())),
          m_point_only(point_only)
    {
    }

    void visit(const hashranger::HashRanger::Entry& entry)
    {
        // Entries hold their objects weakly, so one destroyed since the last update is passed over
        // here.
        const std::shared_ptr<MaterialObj> obj = entry.value.lock();
        if (!obj || !obj->position().visible() || !obj->shape())
            return;
        const Shape& shape = *obj->shape();
        if (shape.contains(m_point)) {
            // Among exact hits only a strictly higher level replaces the best, so the first
            // visited wins a tie. The losers are dropped, not kept as candidates.
            const std::shared_ptr<MaterialObj> best = m_best.lock();
            if (!best || obj->position().level() > best->position().level())
                m_best = obj;
            return;
        }
        if (!m_point_only && reached_by_box(*obj, shape))
            m_candidates.push_back(obj);
    }

    bool found_best() const { return !m_best.expired(); }

    // Topmost first: by draw level, the later inserted first among equals.
    void append_result(LevelObjsIndex::ObjList& result) const
    {
        const std::shared_ptr<MaterialObj> best = m_best.lock();
        if (m_point_only) {
            if (best)
                result.push_back(best);
            return;
        }
        // Candidates below the best are dropped. With the best at level 3 and candidates A at 3, B
        // at 5 and C at 2, the result is B, A, best: equal levels keep their insertion order in
        // the multimap, and the walk from the end turns it round.
        std::multimap<int, std::weak_ptr<MaterialObj>> by_level;
        if (best)
            by_level.emplace(best->position().level(), best);
        for (const std::weak_ptr<MaterialObj>& weak : m_candidates) {
            const std::shared_ptr<MaterialObj> candidate = weak.lock();
            if (candidate && (!best || candidate->position().level() >= best->position().level()))
                by_level.emplace(candidate->position().level(), candidate);
        }
        for (auto it = by_level.rbegin(); it != by_level.rend(); ++it)
            result.push_back(it->second);
    }

private:
    // One corner inside the shape is enough. A shape that lies between the corners, say 1 wide
    // inside a box of 5, is reached only if its presentation has take_by_box and its pick bounds
    // meet the box.
    bool reached_by_box(const MaterialObj& obj, const Shape& shape) const
    {
        const math::Point2<float> corners[] = {{m_box.left, m_box.top},
                                               {m_box.right, m_box.bottom},
                                               {m_box.left, m_box.bottom},
                                               {m_box.right, m_box.top}};
        for (const math::Point2<float>& corner : corners)
            if (shape.contains(corner))
                return true;
        const std::shared_ptr<const PresentationData> presentation = obj.presentation_curr();
        return presentation && presentation->take_by_box && shape.pick_bounds().intersects(m_box);
    }

    math::Point2<float> m_point;
    Rect m_box;
    bool m_point_only;
    std::weak_ptr<MaterialObj> m_best;
    std::vector<std::weak_ptr<MaterialObj>> m_candidates;
};

} // namespace

void LevelObjsIndex::clear()
{
    // The placements hold handles into the grids, so both must go together.
    m_windows.clear();
    m_placement.clear();
}

void LevelObjsIndex::update(const std::vector<std::shared_ptr<Obj>>& objs)
{
    for (const std::shared_ptr<Obj>& obj : objs)
        if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj))
            index(material);
}

void LevelObjsIndex::index(const std::shared_ptr<MaterialObj>& obj)
{
    const Rect rect = obj->bounds_in_plane();
    const int w = obj->position().window_index();
    const int p = obj->position().plane_index();
    const auto placed = m_placement.find(obj.get());
    if (placed != m_placement.end()) {
        const Placement& at = placed->second;
        // The expiry test below matters because the key is a bare address: a new object may get
        // the address of a destroyed one, whose entry would still point to the old object.
        const hashranger::HashRanger::Entry& entry = at.handle->second;
        if (at.window == w && at.plane == p && !entry.value.expired() && entry.rect == rect)
            return;
        m_windows[std::size_t(at.window)][std::size_t(at.plane)]->erase(at.handle);
        m_placement.erase(placed);
    }
    // An object carried to infinity, or to no number, by its plane is not
    // found anywhere.
    const bool finite = std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.lx()) &&
                        std::isfinite(rect.ly());
    // The old entry is already gone, so an object that has lost its place or its area simply stays
    // out of the index.
    if (w < 0 || p < 0 || !finite || rect.lx() <= 0.0f || rect.ly() <= 0.0f)
        return;
    if (std::size_t(w) >= m_windows.size())
        m_windows.resize(std::size_t(w) + 1);
    std::vector<Grid>& planes = m_windows[std::size_t(w)];
    // Grids are made for the planes in between too, since the position in the vector is the plane
    // index: p = 2 in a new window makes three.
    while (planes.size() <= std::size_t(p))
        planes.push_back(std::make_shared<hashranger::HashRanger>(1.0f));
    m_placement[obj.get()] = {planes[std::size_t(p)]->insert(rect, obj), w, p};
}

LevelObjsIndex::ObjList LevelObjsIndex::objs_at(const Game& game, const math::Point2<float>& point) const
{
    return search(game, point, false);
}

std::weak_ptr<MaterialObj> LevelObjsIndex::top_obj_at(const Game& game, const math::Point2<float>& point) const
{
    const ObjList found = search(game, point, true);
    return found.empty() ? std::weak_ptr<MaterialObj>() : found.front();
}

LevelObjsIndex::ObjList LevelObjsIndex::search(const Game& game, const math::Point2<float>& point,
                                               bool point_only) const
{
    ObjList result;
    const int w = game.windows().window_index(point);
    if (w < 0 || std::size_t(w) >= m_windows.size())
        return result;
    const math::Point2<float> in_window = GameWindows::to_local(game.windows().window(std::size_t(w)), point);
    const float side = g_box_search_size.value();
    const std::vector<Grid>& planes = m_windows[std::size_t(w)];
    for (std::size_t p = 0; p < planes.size(); ++p) {
        const Plane* plane = game.planes().plane(unsigned(p));
        if (!plane)
            break;  // the index outlived the level's planes
        const math::Point2<float> at = plane->from_screen(in_window);
        const Rect rect = point_only ? Rect(at.x, at.y, at.x, at.y) : box_around(at, side);
        PlaneQuery query(point, point_only);
        planes[p]->query(rect, [&query](const hashranger::HashRanger::Entry& entry) { query.visit(entry); });
        query.append_result(result);
        // Finds by the box alone from the planes before this one stay ahead of the exact hit in
        // the result.
        if (query.found_best())
            break;
    }
    return result;
}

void LevelObjsIndex::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
}

void LevelObjsIndex::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    clear();
}

} // namespace vantr::game::logic
