/*
 * Resolves a click against the objects under the point in two steps: a pass over the hits looks
 * for an inventory item or the partner of the remembered object, then the front hit is tried as a
 * new selection. The selection is a weak pointer, so it lapses by itself once nothing else owns
 * the object. Pairing is judged on presentations, looked up by the name each object shows at that
 * moment, and the pairs task list decides whether two of them match.
 */
#include "logic/PairsClicker.h"

#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "logic/TasksListPairs.h"
#include "vantr/Expect.h"
#include "vantr/StreamHandles.h"

#include <cstdint>

namespace vantr::game::logic {

namespace {

// The catalogue's presentation of what the object shows now; empty when
// the catalogue has none.
std::shared_ptr<const PresentationData> presentation_of(const Game& game, const MaterialObj& obj)
{
    const std::shared_ptr<ObjsDataManager>& catalogue = game.objs_data_manager();
    const std::string name = obj.presentation_curr_name();
    // Asking first keeps a missing presentation quiet, since presentation_data would raise a soft
    // check for it.
    if (!catalogue || !catalogue->presentation_exists(name))
        return {};
    return catalogue->presentation_data(name);
}

bool is_dynamic(const MaterialObj& obj)
{
    return dynamic_cast<const DynamicObj*>(&obj) != nullptr;
}

} // namespace

bool PairsClicker::click(const math::Point2<float>& point)
{
    const LevelObjsIndex::ObjList hits = m_game->objs_index().objs_at(*m_game, point);
    auto* tasks_list = dynamic_cast<TasksListPairs*>(m_game->tasks_list().get());
    // With no task list, or one of another kind, the cast gives null and the click ends unhandled
    // before anything is taken.
    if (!VANTR_EXPECT(tasks_list))
        return false;
    const std::shared_ptr<MaterialObj> first = m_first.lock();
    for (const std::weak_ptr<MaterialObj>& entry : hits) {
        const std::shared_ptr<MaterialObj> hit = entry.lock();
        // A hit that is gone or not accessible is passed over, so an object further down the list
        // can still be taken.
        if (!hit || !m_game->accessible(hit.get()))
            continue;
        if (const std::shared_ptr<const ObjData> data = hit->obj_data(); data && data->item) {
            m_game->inventory().add(data->name);
            m_game->before_take(hit.get());
            return true;
        }
        // Comparing with the hit keeps an object from being paired with itself on a second click.
        if (first && first != hit && takes_pair(*tasks_list, *hit, *first)) {
            m_game->before_take(first.get());
            m_game->before_take(hit.get());
            return true;
        }
    }
    if (hits.empty())
        return false;
    const std::shared_ptr<MaterialObj> top = hits.front().lock();
    if (!top || !m_game->accessible(top.get()))
        return false;
    bool result = false;
    // A second click on the selected object keeps it selected but adds nothing to the result,
    // which then rests on the object's own click. Another selectable object replaces the
    // selection.
    if (selectable(*top) && top != first) {
        m_first = top;
        result = true;
    }
    // The object's own click (light, reactions) runs whatever the selection did.
    return top->click() || result;
}

bool PairsClicker::takes_pair(const TasksListPairs& pairs, MaterialObj& hit, MaterialObj& first) const
{
    const std::shared_ptr<const PresentationData> a = presentation_of(*m_game, first);
    const std::shared_ptr<const PresentationData> b = presentation_of(*m_game, hit);
    // Only the hit is tested for being takeable and not dynamic, because `first` passed that test
    // in selectable when it was chosen. The null tests come first, as the later terms dereference
    // both presentations.
    return a && b && !is_dynamic(hit) && b->takeable && pairs.accepts(hit) && pairs.is_pair(*a, *b);
}

bool PairsClicker::selectable(MaterialObj& obj) const
{
    if (is_dynamic(obj))
        return false;
    const std::shared_ptr<const PresentationData> presentation = presentation_of(*m_game, obj);
    return presentation && presentation->takeable;
}

void PairsClicker::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_handle(stream, m_first);
}

void PairsClicker::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_handle(stream, m_first);
}

} // namespace vantr::game::logic
