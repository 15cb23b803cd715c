#pragma once

#include "logic/TasksList.h"

namespace vantr::game::logic {

// The task of the differences mode: one element, "find them all", with the
// count of differences still to find. Every take the game passes counts
// as one difference. A filling that made no difference leaves nothing to
// find: such a list has no element and is complete at once.
class TasksListDifferences : public TasksList
{
public:
    explicit TasksListDifferences(int num = 0);
    TasksListDifferences(const TasksListDifferences& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool accepts(const MaterialObj& obj) const override;
    MaterialList hint_objs(const ObjList& objects) const override;
    unsigned size() const override;
    // Not offered: a hard failure.
    bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const override;
    int take_element(const MaterialObj& obj) override;
    std::vector<int> open_elements(const MaterialObj& obj) const override;
    // No more are left than the level's differences and items: every take
    // counts, and an item is taken in both copies of the picture.
    void fit_restored(const ObjList& objects) override;

    int num_left() const { return m_num_left; }
    // Whether the object stands in one copy of the picture only (no twin at
    // the same point of the other window), and so is one to find.
    static bool is_difference(const MaterialObj& obj, const ObjList& objects);

private:
    int m_num_left;
};

} // namespace vantr::game::logic
