/*
 * Resolves a click by probing a small grid of points around it and comparing the top objects at
 * the matching spots of both windows. At each probe inventory items go first, then a differing
 * object is taken, and otherwise the objects get an ordinary click. The first probe that achieves
 * something ends the search.
 */
#include "logic/DifferencesClicker.h"

#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"

#include <memory>

namespace vantr::game::logic {

namespace {
const lumora::ConfigValueReadOnly<float> g_box_search_size("game/@objs_box_search_size", 5.0f);

// The window is left out of the comparison on purpose of matching copies across windows; positions
// must be exactly equal.
bool same_place(const PlacePosition& a, const PlacePosition& b)
{
    return a.plane_index() == b.plane_index() && a.position() == b.position();
}
} // namespace

bool DifferencesClicker::click(const math::Point2<float>& point)
{
    const float offsets[3] = {-0.5f, 0.0f, 0.5f};
    const float spacing = g_box_search_size.value();
    const GameWindows& windows = m_game->windows();
    const LevelObjsIndex& index = m_game->objs_index();
    bool any = false;
    // With the default spacing of 5 the probes lie at -2.5, 0 and 2.5 on each axis, so the clicked
    // point itself is the fifth one tried.
    for (float dx : offsets) {
        for (float dy : offsets) {
            const math::Point2<float> q(point.x + dx * spacing, point.y + dy * spacing);
            const int e = windows.window_index(q);
            if (e < 0)
                continue;
            any = true;
            // Windows 0 and 1 swap; a window index of 2 gives -1, which the next test rejects.
            const int other = 1 - e;
            if (other < 0 || std::size_t(other) >= windows.size())
                continue;  // no counterpart: not a level of two windows
            // The same offset inside the other window, found by going through window-local
            // coordinates.
            const math::Point2<float> q_other = GameWindows::from_local(
                windows.window(std::size_t(other)), GameWindows::to_local(windows.window(std::size_t(e)), q));
            const std::shared_ptr<MaterialObj> a = index.top_obj_at(*m_game, q).lock();
            const std::shared_ptr<MaterialObj> b = index.top_obj_at(*m_game, q_other).lock();

            // Evaluated ahead of the condition so that both copies are tried; a short circuit
            // would leave the second one in the scene.
            const bool item = a && take_item(*a);
            if ((b && take_item(*b)) || item)
                return true;

            bool took_a = false;
            bool took_b = false;
            if (a && b) {
                if (a->name() != b->name() || !same_place(a->position(), b->position())) {
                    // The object without a twin in the opposite window is the difference. If a
                    // lies on top of b and b also exists in window e, only a is taken.
                    if (!has_twin(other, *a))
                        took_a = true;
                    else if (!has_twin(e, *b))
                        took_b = true;
                    else
                        expect_failed("difference_found");  // the level data contradicts itself
                }
            } else {
                took_a = a != nullptr;
                took_b = b != nullptr;
            }
            if (took_a)
                m_game->before_take(a.get());
            if (took_b)
                m_game->before_take(b.get());
            // Both clicks are made before either result is tested, so a handled click on one copy
            // does not keep the other from changing too.
            const bool click_a = a && !took_a && a->click();
            const bool click_b = b && !took_b && b->click();
            if (took_a || took_b || click_a || click_b)
                return true;
        }
    }
    return !any;
}

bool DifferencesClicker::take_item(MaterialObj& obj)
{
    const std::shared_ptr<const ObjData> data = obj.obj_data();
    if (!data || !data->item)
        return false;
    m_game->inventory().add(data->name);
    m_game->before_take(&obj);
    return true;
}

bool DifferencesClicker::has_twin(int window, const MaterialObj& obj) const
{
    for (const std::shared_ptr<Obj>& entry : m_game->objs()) {
        const auto* twin = dynamic_cast<const MaterialObj*>(entry.get());
        if (twin && twin->name() == obj.name() && twin->position().window_index() == window
            && same_place(twin->position(), obj.position()))
            return true;
    }
    return false;
}

} // namespace vantr::game::logic
