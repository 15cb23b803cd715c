/*
 * Keeps a task list of object pictures, where an element's index is its position in the item
 * vector. An object matches an element when its current presentation name equals the stored one;
 * the angle and mirror flags are saved and loaded but take no part in matching. Taking an object
 * changes nothing in the items: take_element() just reports which shown element was completed.
 */
#include "logic/TasksListImages.h"

#include "logic/ListCount.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {

const Factory<TasksListImages> g_factory("vantr::game::logic::TasksListImages");

// Version byte, name length, angle and the two flags.
constexpr std::size_t kMinItemSize = 11;

} // namespace

TasksListImages::TasksListImages() : TasksList(TaskListType::images) {}

bool TasksListImages::accepts(const MaterialObj& obj) const
{
    const std::string name = obj.presentation_curr_name();
    // Several items may share one presentation name, so a match that is not on show does not end
    // the search.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].presentation_name == name && is_shown(int(i)))
            return true;
    return false;
}

std::vector<int> TasksListImages::open_elements(const MaterialObj& obj) const
{
    const std::string name = obj.presentation_curr_name();
    std::vector<int> open;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].presentation_name == name && !is_done(int(i)))
            open.push_back(int(i));
    return open;
}

int TasksListImages::take_element(const MaterialObj& obj)
{
    const int index = shown_element(obj);
    // Each element needs a single object, so a matching take completes it at once; -1 means that
    // no shown element was met.
    return index >= 0 && is_shown(index) ? index : -1;
}

TasksList::MaterialList TasksListImages::hint_objs(const ObjList& objects) const
{
    MaterialList candidates;
    const IndexSet& bonus = output_group_1_cur();
    // The index is checked against the items before it is used below. With an empty set or an
    // index past the end, the hint falls back to the ordinary elements.
    const bool bonus_running = !bonus.empty() && unsigned(*bonus.begin()) < m_items.size();
    for (const std::shared_ptr<Obj>& obj : objects) {
        auto material = std::dynamic_pointer_cast<MaterialObj>(obj);
        if (!material)
            continue;
        // During a bonus the name alone decides, without accepts(), so the bonus element need not
        // be on show.
        if (bonus_running ? material->presentation_curr_name() == m_items[std::size_t(*bonus.begin())].presentation_name
                          : accepts(*material))
            candidates.push_back(material);
    }
    return random_one(candidates);
}

bool TasksListImages::contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const
{
    // The catalogue name is first turned into a presentation name, because items store the latter.
    // Elements count here whether shown, done or waiting.
    const std::string presentation_name = objs_data_manager.obj_presentation_name(name);
    for (const ImageTaskItem& item : m_items)
        if (item.presentation_name == presentation_name)
            return true;
    return false;
}

void TasksListImages::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    TasksList::write(stream);
    write_list(stream, m_items, [](io::OStream& out, const ImageTaskItem& item) {
        out.write_pod1(std::uint8_t{0});
        io::write_string(out, item.presentation_name);
        out.write_pod4(item.angle);
        out.write_pod1(std::uint8_t(item.mirror_x ? 1 : 0));
        out.write_pod1(std::uint8_t(item.mirror_y ? 1 : 0));
    });
}

void TasksListImages::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    TasksList::read(stream);
    // The fields must be read in the order write() puts them. Each flag takes one byte, and any
    // value other than 0 reads as true.
    read_list(stream, m_items, kMinItemSize, [](io::IStream& in, ImageTaskItem& item) {
        std::uint8_t item_version = 0;
        std::uint8_t mirror_x = 0;
        std::uint8_t mirror_y = 0;
        in.read_pod1(item_version);
        io::read_string(in, item.presentation_name);
        in.read_pod4(item.angle);
        in.read_pod1(mirror_x);
        in.read_pod1(mirror_y);
        item.mirror_x = mirror_x != 0;
        item.mirror_y = mirror_y != 0;
    });
    indices_fit(stream);
}

} // namespace vantr::game::logic
