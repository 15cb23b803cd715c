#pragma once

#include "logic/HashRanger.h"
#include "vantr/Point2.h"

#include <map>
#include <memory>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

class Game;
class Obj;

// The spatial index of the level's visible objects: one grid per plane of
// each level window, holding the objects' rectangles in plane coordinates.
// Updated once a frame (unchanged objects cost a look-up); searches refine
// the grid's answer with the objects' shapes and order it topmost first.
class LevelObjsIndex
{
public:
    using ObjList = std::vector<std::weak_ptr<MaterialObj>>;

    LevelObjsIndex() { m_windows.reserve(3); }

    void update(const std::vector<std::shared_ptr<Obj>>& objs);
    void clear();
    // The live objects under the screen point, topmost first, searched with
    // a box of "game/@objs_box_search_size" around it.
    ObjList objs_at(const Game& game, const math::Point2<float>& point) const;
    // The object whose shape holds the point exactly; empty when none.
    std::weak_ptr<MaterialObj> top_obj_at(const Game& game, const math::Point2<float>& point) const;

    // A version byte only: the index is rebuilt by the next update.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    struct Placement
    {
        hashranger::HashRanger::Handle handle;
        int window;
        int plane;
    };
    using Grid = std::shared_ptr<hashranger::HashRanger>;

    void index(const std::shared_ptr<MaterialObj>& obj);
    ObjList search(const Game& game, const math::Point2<float>& point, bool point_only) const;

    std::vector<std::vector<Grid>> m_windows;
    std::map<const void*, Placement> m_placement;
};

} // namespace vantr::game::logic
