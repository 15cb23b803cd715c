/*
 * Builds a person's record from the level description and saves or restores it. Attributes come
 * through the level reader, while the entries of the task list are read from the document itself,
 * with the list's type attribute choosing which kind is built. The finished list is shared by
 * pointer, and Person later hands that same object to the game.
 */
#include "logic/PersonInfo.h"

#include "logic/NecessaryObjectsKeys.h"
#include "logic/NecessaryObjectsTitles.h"
#include "logic/TaskListType.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListTitles.h"
#include "vantr/StreamHandles.h"
#include "vantr/Throw.h"
#include "lumora/CheckedValue.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {

// Gathers the entries into a plain vector, then adds them in that order to a newly made list. An
// unsupported type throws and does not return null, which is why read_xml can use the result
// without a test.
std::shared_ptr<TasksList> read_tasks_list(TaskListType type, const lumora::xml::Document& document,
                                           const std::string& node_path)
{
    switch (type) {
    case TaskListType::titles: {
        std::vector<std::string> titles;
        NecessaryObjectsTitles::read_title_keys(document, node_path, titles);
        auto list = std::make_shared<TasksListTitles>();
        for (const std::string& title : titles)
            list->add_title(title);
        return list;
    }
    case TaskListType::groups: {
        std::vector<TaskGroup> groups;
        NecessaryObjectsKeys::read_groups(document, node_path, groups);
        auto list = std::make_shared<TasksListGroups>();
        for (const TaskGroup& group : groups)
            list->add_group(group.title_key, group.keys, group.num);
        return list;
    }
    default:
        throw_exception("NOT IMPLEMENTED");
    }
}

} // namespace

bool PersonInfo::read_xml(const lumora::XmlAttributesReader& level_reader, const lumora::xml::Document& document,
                          const std::string& path)
{
    // This test precedes every assignment, so a false result leaves the record as it was.
    if (!level_reader.exists(path + "/@image_path"))
        return false;
    image_path = level_reader.get(path + "/@image_path");
    lang_xml_path = checked_value(level_reader, path + "/@lang_xml_path");
    move_params = read_accelerated_mover_settings(level_reader, path + "/move_params");
    tooltip_position = math::point2i_from_str(checked_value(level_reader, path + "/@tooltip_position"));
    const TaskListType type = task_list_type_from_str(checked_value(level_reader, path + "/task_list/@type"));
    // The document wants the path from its root node, unlike the level reader:
    // "level/persons/person_0" becomes "root/level/persons/person_0/task_list".
    tasks_list = read_tasks_list(type, document, "root/" + path + "/task_list");
    const std::string output_group = checked_value(level_reader, path + "/task_list/@output_group");
    // An empty attribute gives 0 directly, without passing through the conversion.
    tasks_list->set_output_group_size(output_group.empty() ? 0 : int(lumora::ConfigAttribute(output_group)));
    title_key = level_reader.get(path + "/task_list/@title_key");
    return true;
}

void PersonInfo::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, image_path);
    io::write_string(stream, lang_xml_path);
    // Written as a handle, not as contents, because the game holds this very object as its active
    // list once the person has handed it over.
    io::write_handle(stream, tasks_list);
    move_params.write(stream);
    stream.write_pod8(tooltip_position);
    io::write_string(stream, title_key);
}

void PersonInfo::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    // The order must mirror write, and it is not the order of the declarations: the task list
    // precedes the move parameters, and the title key comes last. Changing one side alone shifts
    // every later field.
    io::read_string(stream, image_path);
    io::read_string(stream, lang_xml_path);
    io::read_handle(stream, tasks_list);
    move_params.read(stream);
    stream.read_pod8(tooltip_position);
    io::read_string(stream, title_key);
}

} // namespace vantr::game::logic
