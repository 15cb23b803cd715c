/*
 * Keeps a task list of object groups in a map sorted by title key, where an element's index is the
 * group's position in that order. Groups are added with a count. accepts() tells whether an object
 * serves a group now on show, and take_element() lowers that group's count and reports the element
 * once it reaches 0. Objects are matched through the keys of their catalogue record, not through
 * their title. Since indices are positions, a group added later shifts the indices of those sorted
 * after it.
 */
#include "logic/TasksListGroups.h"

#include "logic/Game.h"
#include "logic/ListCount.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/Throw.h"

#include <iterator>

namespace vantr::game::logic {

namespace {

const Factory<TasksListGroups> g_factory("vantr::game::logic::TasksListGroups");

// Map key, version byte, title key, key count, objects count.
constexpr std::size_t kMinGroupSize = 18;

// A new group starts at 0 and gets its count from the shared addition at the end, so adding 2 and
// then 3 gives 5. One title key stands for one set of keys: adding it again with different keys is
// a failed expectation.
void add_to_group(TasksListGroups::Groups& groups, const std::string& title_key, const KeysHolder& keys, int num)
{
    auto found = groups.find(title_key);
    if (found == groups.end())
        found = groups.emplace(title_key, TaskGroup{title_key, keys, 0}).first;
    else if (!found->second.keys.equals(keys))
        expect_failed("m_groups[group_title_key].keys == keys");
    found->second.num += num;
}

} // namespace

TasksListGroups::TasksListGroups() : TasksList(TaskListType::groups) {}

const TaskGroup* TasksListGroups::group_at(int index) const
{
    // The sign is tested before the cast, which would otherwise turn -1 into a huge unsigned
    // number.
    if (index < 0 || unsigned(index) >= m_groups.size())
        return nullptr;
    return &std::next(m_groups.begin(), index)->second;
}

bool TasksListGroups::holds_keys(const MaterialObj& obj, const TaskGroup& group)
{
    // An object without a record, a game or a catalogue manager matches no group.
    const std::shared_ptr<const ObjData> record = obj.obj_data();
    return record && obj.game() && obj.game()->objs_data_manager() &&
           record->contain_keys(*obj.game()->objs_data_manager(), group.keys);
}

void TasksListGroups::add_group_obj(const std::string& group_title_key, const KeysHolder& keys)
{
    add_to_group(m_groups, group_title_key, keys, 1);
}

void TasksListGroups::add_group(const std::string& group_title_key, const KeysHolder& keys, int num)
{
    add_to_group(m_groups, group_title_key, keys, num);
}

bool TasksListGroups::accepts(const MaterialObj& obj) const
{
    int index = 0;
    for (const auto& [title_key, group] : m_groups) {
        if (group.num != 0 && is_shown(index) && holds_keys(obj, group))
            return true;
        ++index;
    }
    return false;
}

std::vector<int> TasksListGroups::open_elements(const MaterialObj& obj) const
{
    std::vector<int> open;
    int index = 0;
    for (const auto& [title_key, group] : m_groups) {
        // Asks whether the element is done, not whether it is on show, so groups still waiting to
        // be shown are listed too.
        if (!is_done(index) && holds_keys(obj, group))
            open.push_back(index);
        ++index;
    }
    return open;
}

int TasksListGroups::take_element(const MaterialObj& obj)
{
    const int index = shown_element(obj);
    if (index >= 0 && is_shown(index)) {
        if (unsigned(index) < m_groups.size()) {
            TaskGroup& group = std::next(m_groups.begin(), index)->second;
            // With 3 objects left, three takes return -1, -1 and then the index: only the last one
            // completes the element.
            --group.num;
            return group.num == 0 ? index : -1;
        }
        expect_failed("(UInt)index < m_groups.size()");
    }
    // The name is in the narrow code page already; only the message's own words are converted.
    expect_failed((platform::utf8_to_ansi("Взят объект name = ") + obj.name() +
                   platform::utf8_to_ansi(" , для которого нет группы"))
                      .c_str());
    return -1;
}

TasksList::MaterialList TasksListGroups::hint_objs(const ObjList& objects) const
{
    MaterialList candidates;
    for (const std::shared_ptr<Obj>& obj : objects)
        if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj); material && accepts(*material))
            candidates.push_back(material);
    return random_one(candidates);
}

bool TasksListGroups::contains_obj(const std::string&, const ObjsDataManager&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void TasksListGroups::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    TasksList::write(stream);
    write_list_count(stream, m_groups.size());
    for (const auto& [title_key, group] : m_groups) {
        io::write_string(stream, title_key);
        stream.write_pod1(std::uint8_t{0});
        io::write_string(stream, group.title_key);
        group.keys.write(stream);
        stream.write_pod4(std::int32_t(group.num));
    }
}

void TasksListGroups::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    TasksList::read(stream);
    m_groups.clear();
    std::uint32_t count = 0;
    // The map is already cleared here, so a refused count leaves the list with no groups.
    if (!read_list_count(stream, count, kMinGroupSize))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::string key;
        TaskGroup group;
        std::uint8_t group_version = 0;
        io::read_string(stream, key);
        stream.read_pod1(group_version);
        io::read_string(stream, group.title_key);
        group.keys.read(stream);
        stream.read_pod4(group.num);
        // A group is stored only when all its fields were read, so a stream that ends halfway adds
        // no partial group. A repeated key replaces the earlier group.
        if (stream)
            m_groups[key] = std::move(group);
    }
    indices_fit(stream);
}

} // namespace vantr::game::logic
