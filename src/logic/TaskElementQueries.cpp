/*
 * Links an element of a task list to the level's objects, either to find the picture that
 * represents it or to take a matching object. Both entry points choose by the list's type, check
 * the cast and the index through one shared helper, and then scan the game's objects in order
 * until the first match. Failed checks are reported and end in an empty name or in no take.
 */
#include "logic/TaskElementQueries.h"

#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListTitles.h"
#include "vantr/Expect.h"

namespace vantr::game::logic {

namespace {

// The list as its kind, when it is one and the index lies inside it; an
// index beyond it is refused after the check, as there is nothing to show.
template <class List>
const List* list_with_element(const TasksList& task_list, unsigned element_index, const char* cast_check,
                              const char* index_check)
{
    // The type number chose the list kind, but the cast confirms it before kind-specific members
    // are used.
    const auto* list = dynamic_cast<const List*>(&task_list);
    if (!list) {
        expect_failed(cast_check);
        return nullptr;
    }
    // The index is unsigned, so a negative number converted to it becomes very large and is
    // refused here too.
    if (element_index >= list->size()) {
        expect_failed(index_check);
        return nullptr;
    }
    return list;
}

const TasksListTitles* titles_list(const TasksList& task_list, unsigned element_index)
{
    return list_with_element<TasksListTitles>(task_list, element_index,
                                              "dynamic_cast<const TasksListTitles*>(&task_list)",
                                              "element_index < tasks_list.titles().size()");
}

const TasksListImages* images_list(const TasksList& task_list, unsigned element_index)
{
    return list_with_element<TasksListImages>(task_list, element_index,
                                              "dynamic_cast<const TasksListImages*>(&task_list)",
                                              "element_index < items.size()");
}

// The first material object of the level for which `match` holds.
template <class Match>
MaterialObj* first_material(const Game& game, Match match)
{
    // Objects that are not material fail the cast and are passed over, so `match` receives only
    // material ones.
    for (const std::shared_ptr<Obj>& obj : game.objs())
        if (auto* material = dynamic_cast<MaterialObj*>(obj.get()); material && match(*material))
            return material;
    return nullptr;
}

std::string titles_presentation(const Game& game, const ObjsDataManager& catalogue, const std::string& title)
{
    std::string found;
    // The scan is run for its side effect: the lambda stores the name in `found` and returns true
    // to stop. The object returned is not needed.
    first_material(game, [&](const MaterialObj& obj) {
        // Existence is asked first, so obj_data is called only for a name the catalogue has.
        const std::shared_ptr<ObjData> obj_data = catalogue.exist(obj.name()) ? catalogue.obj_data(obj.name()) : nullptr;
        // An object without a record is reported and skipped, and the search goes on with the next
        // one.
        if (!VANTR_EXPECT(obj_data) || catalogue.record_title_key(*obj_data) != title)
            return false;
        found = obj_data->presentation_name();
        return true;
    });
    return found;
}

std::string groups_presentation(const Game& game, const ObjsDataManager& catalogue, const TaskGroup& group)
{
    std::string found;
    first_material(game, [&](const MaterialObj& obj) {
        const std::shared_ptr<ObjData> record = catalogue.exist(obj.name()) ? catalogue.obj_data(obj.name()) : nullptr;
        // Two lookups must succeed, the object's record and then that record's presentation; if
        // either is missing the pointer is null and the check below reports it.
        const std::shared_ptr<PresentationData> presentation_data =
            record && catalogue.presentation_exists(record->presentation_name())
                ? catalogue.presentation_data(record->presentation_name())
                : nullptr;
        // The presentation must hold all the group's keys; having only some of them is not a
        // match.
        if (!VANTR_EXPECT(presentation_data) || !presentation_data->keys.contains_all(group.keys))
            return false;
        found = presentation_data->file_name;
        return true;
    });
    return found;
}

} // namespace

std::string element_presentation_name(Game& game, const TasksList& task_list, unsigned element_index)
{
    const std::shared_ptr<ObjsDataManager>& catalogue = game.objs_data_manager();
    switch (TaskListType(task_list.type())) {
    case TaskListType::titles:
        // The list is checked before the catalogue, so a wrong cast or index is reported even when
        // there is no catalogue.
        if (const TasksListTitles* list = titles_list(task_list, element_index); list && catalogue)
            return titles_presentation(game, *catalogue, list->titles()[element_index]);
        return {};
    case TaskListType::pairs:
    case TaskListType::differences:
        expect_failed("M_NOT_IMPLEMENTED");
        return {};
    case TaskListType::images:
        // The element already carries its presentation name, so neither the level's objects nor
        // the catalogue are consulted.
        if (const TasksListImages* list = images_list(task_list, element_index))
            return list->items()[element_index].presentation_name;
        return {};
    case TaskListType::groups:
        if (const TasksListGroups* list = list_with_element<TasksListGroups>(
                task_list, element_index, "dynamic_cast<const TasksListGroups*>(&task_list)",
                "element_index < tasks_list.groups().size()");
            list && catalogue)
            return groups_presentation(game, *catalogue, *list->group_at(int(element_index)));
        return {};
    }
    // Reached when the type number equals none of the cases above.
    return {};
}

void take_element_obj(Game& game, const TasksList& task_list, unsigned element_index)
{
    MaterialObj* found = nullptr;
    if (task_list.type() == int(TaskListType::titles)) {
        const TasksListTitles* list = titles_list(task_list, element_index);
        const std::shared_ptr<ObjsDataManager>& catalogue = game.objs_data_manager();
        if (!list || !catalogue)
            return;
        const std::string& title = list->titles()[element_index];
        found = first_material(game, [&](const MaterialObj& obj) {
            // Compares the title of the presentation the object shows now, whereas
            // titles_presentation compares the title of its catalogue record; the two can differ
            // for an object that changes its look.
            return catalogue->presentation_title_key(obj.presentation_curr_name()) == title;
        });
    } else if (task_list.type() == int(TaskListType::images)) {
        const TasksListImages* list = images_list(task_list, element_index);
        if (!list)
            return;
        const std::string& name = list->items()[element_index].presentation_name;
        found = first_material(game, [&](const MaterialObj& obj) { return obj.presentation_curr_name() == name; });
    } else {
        // Pairs, differences and groups have no take here and return without a report.
        return;
    }
    // The element was valid but no object in the level matches it, which is reported, and the game
    // is not called.
    if (!found) {
        expect_failed("ok");
        return;
    }
    game.before_take(found);
}

} // namespace vantr::game::logic
