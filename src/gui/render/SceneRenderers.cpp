/*
 * Owns the scene's renderers and turns them into a sorted list for drawing once per update.
 * update() returns entries with raw pointers into m_list, and draw() takes a range of them, so
 * they must be used before a listed renderer is removed. Ghosts are also tracked by weak pointers,
 * which do not keep them alive.
 */
#include "gui/render/SceneRenderers.h"

#include "gui/render/BasicGameRenderer.h"
#include "gui/render/GhostRenderer.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

// Null for a renderer that is not a BasicGameRenderer and for one whose object is gone, so callers
// treat both as no match.
std::shared_ptr<logic::Obj> object_of(const BasicRenderer& renderer)
{
    const auto* game_renderer = dynamic_cast<const BasicGameRenderer*>(&renderer);
    return game_renderer ? game_renderer->game_object().lock() : nullptr;
}

bool same_key(const SceneRenderers::Entry& a, const SceneRenderers::Entry& b)
{
    return a.plane == b.plane && a.level == b.level;
}

} // namespace

void SceneRenderers::add(std::shared_ptr<BasicRenderer> renderer)
{
    if (auto ghost = std::dynamic_pointer_cast<GhostRenderer>(renderer))
        m_ghosts.push_back(ghost);
    m_list.push_back(std::move(renderer));
}

void SceneRenderers::clear()
{
    m_list.clear();
    m_ghosts.clear();
}

std::weak_ptr<logic::Obj> SceneRenderers::remove_of(const logic::Obj* obj)
{
    std::weak_ptr<logic::Obj> kept;
    for (auto it = m_list.begin(); it != m_list.end();) {
        // This strong reference keeps the object alive while its renderer is erased. The result is
        // weak, so it may have expired by the time the caller looks at it.
        std::shared_ptr<logic::Obj> object = object_of(**it);
        if (object && object.get() == obj) {
            kept = object;
            it = m_list.erase(it);
        } else {
            ++it;
        }
    }
    return kept;
}

std::shared_ptr<BasicRenderer> SceneRenderers::renderer_of(const logic::Obj* obj) const
{
    for (const auto& renderer : m_list) {
        std::shared_ptr<logic::Obj> object = object_of(*renderer);
        if (object && object.get() == obj)
            return renderer;
    }
    return nullptr;
}

// Compares addresses without dereferencing the argument, and gives null for a renderer that is not
// in the list.
std::shared_ptr<BasicRenderer> SceneRenderers::handle(const BasicRenderer* renderer) const
{
    const auto it = std::find_if(m_list.begin(), m_list.end(),
                                 [renderer](const std::shared_ptr<BasicRenderer>& r) { return r.get() == renderer; });
    return it == m_list.end() ? nullptr : *it;
}

bool SceneRenderers::ghost_alive() const
{
    // Removal from m_list does not touch m_ghosts, so expiry decides here, not the list's size.
    return std::any_of(m_ghosts.begin(), m_ghosts.end(),
                       [](const std::weak_ptr<GhostRenderer>& ghost) { return !ghost.expired(); });
}

SceneRenderers::Entries SceneRenderers::update(float dt, const Keep& keep)
{
    Entries entries;
    for (auto it = m_list.begin(); it != m_list.end();) {
        BasicRenderer& renderer = **it;
        // Checked before and after the update: one that finished in the meantime gets no further
        // update, and one that finishes now is not drawn again.
        if (renderer.finished()) {
            it = m_list.erase(it);
            continue;
        }
        renderer.update(dt);
        if (renderer.finished()) {
            it = m_list.erase(it);
            continue;
        }
        if (keep(renderer))
            entries.push_back({renderer.plane, renderer.level, &renderer});
        ++it;
    }
    // As an example, the (plane, level) pairs (1, 5), (2, 9), (2, 3) come out as (2, 3), (2, 9),
    // (1, 5).
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.plane != b.plane ? a.plane > b.plane : a.level < b.level;
    });
    return entries;
}

void SceneRenderers::draw(Vorn::Graphics& graphics, Entries::const_iterator begin, Entries::const_iterator end,
                          const Visit& before_draw)
{
    while (begin != end) {
        // Finds groups by looking at neighbours only, so the range must be sorted as update()
        // returns it. The first entry matches itself, so each round moves forward.
        const auto group_end = std::find_if(begin, end, [begin](const Entry& e) { return !same_key(e, *begin); });
        for (auto it = begin; it != group_end; ++it)
            it->renderer->draw_underlay(graphics);
        for (auto it = begin; it != group_end; ++it) {
            // Calling an empty std::function would throw.
            if (before_draw)
                before_draw(*it->renderer);
            it->renderer->draw(graphics);
        }
        begin = group_end;
    }
}

} // namespace vantr::game::gui
