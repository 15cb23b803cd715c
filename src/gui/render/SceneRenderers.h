#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::game::logic {
class Obj;
}

namespace vantr::game::gui {

class BasicRenderer;
class GhostRenderer;

// The level scene's renderers in insertion order, with the ghosts among
// them, and their order of drawing: plane descending, then draw level
// ascending, a stable sort so that equal keys keep their insertion order
// from frame to frame.
class SceneRenderers
{
public:
    using List = std::list<std::shared_ptr<BasicRenderer>>;
    using Ghosts = std::list<std::weak_ptr<GhostRenderer>>;

    struct Entry
    {
        int plane;
        int level;
        BasicRenderer* renderer;
    };
    using Entries = std::vector<Entry>;
    using Keep = std::function<bool(BasicRenderer&)>;
    using Visit = std::function<void(BasicRenderer&)>;

    // A ghost renderer is listed among the ghosts too.
    void add(std::shared_ptr<BasicRenderer> renderer);
    void clear();
    // Removes every renderer of the object and gives the object as the
    // last of them held it; empty when none matched.
    std::weak_ptr<logic::Obj> remove_of(const logic::Obj* obj);

    // The first renderer of the object.
    std::shared_ptr<BasicRenderer> renderer_of(const logic::Obj* obj) const;
    std::shared_ptr<BasicRenderer> handle(const BasicRenderer* renderer) const;
    bool ghost_alive() const;

    // Drops the finished renderers, updates the others by `dt` (dropping
    // those finished now) and gives those `keep` accepts in drawing order.
    Entries update(float dt, const Keep& keep);
    // Draws the run [begin, end) group by group (equal plane and level):
    // the underlays of a group before its draws, `before_draw` just
    // before each draw.
    static void draw(Vorn::Graphics& graphics, Entries::const_iterator begin, Entries::const_iterator end,
                     const Visit& before_draw = {});

    const List& list() const { return m_list; }
    const Ghosts& ghosts() const { return m_ghosts; }

private:
    List m_list;
    Ghosts m_ghosts;
};

} // namespace vantr::game::gui
