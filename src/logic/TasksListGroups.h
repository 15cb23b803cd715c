#pragma once

#include "logic/TaskGroup.h"
#include "logic/TasksList.h"

#include <map>
#include <string>

namespace vantr::game::logic {

// The task of the by-keys mode and of persons asking for groups: each
// element is a group of objects carrying all of its keys, completed when
// its count of objects to take reaches 0. Elements are numbered in the
// order of the groups' title keys.
class TasksListGroups : public TasksList
{
public:
    using Groups = std::map<std::string, TaskGroup>;

    TasksListGroups();
    TasksListGroups(const TasksListGroups& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool accepts(const MaterialObj& obj) const override;
    MaterialList hint_objs(const ObjList& objects) const override;
    unsigned size() const override { return unsigned(m_groups.size()); }
    // Not offered: a hard failure.
    bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const override;
    int take_element(const MaterialObj& obj) override;
    std::vector<int> open_elements(const MaterialObj& obj) const override;

    // One more object for the group (created with these keys and 0 objects
    // when absent).
    void add_group_obj(const std::string& group_title_key, const KeysHolder& keys);
    // `num` more objects for the group (created with them when absent).
    void add_group(const std::string& group_title_key, const KeysHolder& keys, int num);
    const Groups& groups() const { return m_groups; }
    // The group of element `index` (map order); null when out of range.
    const TaskGroup* group_at(int index) const;

private:
    // Whether the object's catalogue record holds all of the group's keys.
    static bool holds_keys(const MaterialObj& obj, const TaskGroup& group);

    Groups m_groups;
};

} // namespace vantr::game::logic
