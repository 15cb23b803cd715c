/*
 * Keeps a task list of title keys, where an element's index is its position in the vector. The
 * matching of an object's title against the list is shared with the pairs list through
 * title_on_show() and open_titles(). A take completes its element at once and leaves the titles
 * unchanged.
 */
#include "logic/TasksListTitles.h"

#include "logic/ListCount.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {
const Factory<TasksListTitles> g_factory("vantr::game::logic::TasksListTitles");
}

TasksListTitles::TasksListTitles() : TasksList(TaskListType::titles) {}

bool TasksListTitles::accepts(const MaterialObj& obj) const
{
    return title_on_show(m_titles, obj);
}

std::vector<int> TasksListTitles::open_elements(const MaterialObj& obj) const
{
    return open_titles(m_titles, obj);
}

int TasksListTitles::take_element(const MaterialObj& obj)
{
    const int index = shown_element(obj);
    // The index is returned only for an element on show; otherwise -1 tells that the take
    // completed nothing.
    return index >= 0 && is_shown(index) ? index : -1;
}

TasksList::MaterialList TasksListTitles::hint_objs(const ObjList& objects) const
{
    MaterialList candidates;
    const IndexSet& bonus = output_group_1_cur();
    // An empty bonus set or an index past the end makes the hint use the ordinary elements, and
    // keeps the lookup below in range.
    const bool bonus_running = !bonus.empty() && unsigned(*bonus.begin()) < m_titles.size();
    for (const std::shared_ptr<Obj>& obj : objects) {
        auto material = std::dynamic_pointer_cast<MaterialObj>(obj);
        if (!material)
            continue;
        // The bonus title is compared directly, without accepts(), so its element need not be on
        // show.
        if (bonus_running ? obj_title_or_empty(*material) == m_titles[std::size_t(*bonus.begin())]
                          : accepts(*material))
            candidates.push_back(material);
    }
    return random_one(candidates);
}

bool TasksListTitles::contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const
{
    const std::string title = objs_data_manager.obj_title_key(name);
    // Looks through the whole list, whether an element is shown, done or waiting.
    return std::find(m_titles.begin(), m_titles.end(), title) != m_titles.end();
}

void TasksListTitles::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    TasksList::write(stream);
    write_list(stream, m_titles, [](io::OStream& out, const std::string& title) { io::write_string(out, title); });
}

void TasksListTitles::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    TasksList::read(stream);
    // The 4 is the length field that even an empty title takes.
    read_list(stream, m_titles, 4, [](io::IStream& in, std::string& title) { io::read_string(in, title); });
    indices_fit(stream);
}

} // namespace vantr::game::logic
