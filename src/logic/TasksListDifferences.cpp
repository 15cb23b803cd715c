/*
 * Models a find-the-differences task as a single element with a countdown: element 0 stays open
 * until m_num_left reaches 0. The base class asks accepts() and then take_element(), which lowers
 * the count and names the element only on the last take. Comparing the two windows through
 * has_twin() decides what is a difference, both for hints and for correcting a restored count.
 */
#include "logic/TasksListDifferences.h"

#include "logic/DynamicObj.h"
#include "logic/MaterialObj.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Throw.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const Factory<TasksListDifferences> g_factory("vantr::game::logic::TasksListDifferences");

// The same object standing at the same point of the same plane in the other
// window of the two copies of the picture: found there, it is no difference.
bool has_twin(const MaterialObj& obj, const TasksList::ObjList& objects)
{
    const PlacePosition& here = obj.position();
    for (const std::shared_ptr<Obj>& other : objects) {
        const auto* twin = dynamic_cast<const MaterialObj*>(other.get());
        if (!twin || twin->name() != obj.name())
            continue;
        const PlacePosition& there = twin->position();
        // Window indices 0 and 1 swap under 1 - index, so an object never matches itself;
        // coordinates must be exactly equal, and a shift of any size makes a difference.
        if (there.window_index() == 1 - here.window_index() && there.plane_index() == here.plane_index() &&
            there.position().x == here.position().x && there.position().y == here.position().y)
            return true;
    }
    return false;
}

} // namespace

TasksListDifferences::TasksListDifferences(int num) : TasksList(TaskListType::differences), m_num_left(num) {}

unsigned TasksListDifferences::size() const
{
    // The element still exists once the count is 0 because the completed set then holds it; a list
    // created with 0 has no elements.
    return m_num_left != 0 || done_count() != 0 ? 1 : 0;
}

bool TasksListDifferences::accepts(const MaterialObj&) const
{
    return m_num_left != 0;
}

std::vector<int> TasksListDifferences::open_elements(const MaterialObj&) const
{
    if (m_num_left != 0)
        return {0};
    return {};
}

int TasksListDifferences::take_element(const MaterialObj&)
{
    VANTR_EXPECT(m_num_left > 0);
    --m_num_left;
    // Starting from 2, the first take returns -1 and the second returns 0, which the base class
    // then marks done.
    return m_num_left == 0 ? 0 : -1;
}

bool TasksListDifferences::is_difference(const MaterialObj& obj, const ObjList& objects)
{
    return !dynamic_cast<const DynamicObj*>(&obj) && !has_twin(obj, objects);
}

TasksList::MaterialList TasksListDifferences::hint_objs(const ObjList& objects) const
{
    MaterialList candidates;
    for (const std::shared_ptr<Obj>& obj : objects) {
        auto material = std::dynamic_pointer_cast<MaterialObj>(obj);
        if (material && is_difference(*material, objects))
            candidates.push_back(material);
    }
    return random_one(candidates);
}

void TasksListDifferences::fit_restored(const ObjList& objects)
{
    int takes = 0;
    for (const std::shared_ptr<Obj>& obj : objects)
        if (const auto* material = dynamic_cast<const MaterialObj*>(obj.get())) {
            const std::shared_ptr<const ObjData> record = material->obj_data();
            // An item counts as a possible take even when it has a twin, unlike in hint_objs();
            // three countable objects bring a saved 5 down to 3.
            takes += (record && record->item) || is_difference(*material, objects) ? 1 : 0;
        }
    fit_count_left(m_num_left, takes);
}

bool TasksListDifferences::contains_obj(const std::string&, const ObjsDataManager&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void TasksListDifferences::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    TasksList::write(stream);
    stream.write_pod4(std::int32_t(m_num_left));
}

void TasksListDifferences::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    TasksList::read(stream);
    stream.read_pod4(m_num_left);
    // A negative count would never come down to 0: none is left, as a
    // generated list asking for a negative count has none.
    m_num_left = std::max(m_num_left, 0);
    // The size depends on both the count and the completed set, so this check has to follow both
    // reads.
    indices_fit(stream);
}

} // namespace vantr::game::logic
