#pragma once

#include "logic/TasksList.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

struct PresentationData;

// The task of the pairs mode. Task mode 0 (titles): one element per pair
// title; mode 1 (num): one element, "find so many pairs", where any two
// objects of equal title and keys pair (no element when no pair was
// placed). The pairs clicker takes both objects of a pair, so the list
// completes an element on every second take.
class TasksListPairs : public TasksList
{
public:
    explicit TasksListPairs(int task_mode = 0);
    TasksListPairs(const TasksListPairs& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool accepts(const MaterialObj& obj) const override;
    MaterialList hint_objs(const ObjList& objects) const override;
    unsigned size() const override;
    // Not offered: a hard failure.
    bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const override;
    int take_element(const MaterialObj& obj) override;
    std::vector<int> open_elements(const MaterialObj& obj) const override;
    // In mode num, no more pairs are left than the takes the level's
    // objects can still give make: two for each pair that they form, one
    // for each item, and one more when a pair is half taken. (Titles
    // complete by their elements, whatever the count says.)
    void fit_restored(const ObjList& objects) override;

    // One more pair to find, of this title.
    void add_title(const std::string& title);
    bool is_pair(const PresentationData& presentation_data0, const PresentationData& presentation_data1) const;

    int task_mode() const { return m_task_mode; }
    const std::vector<std::string>& titles() const { return m_titles; }
    int num_left() const { return m_num_left; }
    int num_taken() const { return m_num_taken; }

private:
    MaterialList hint_num(const ObjList& objects) const;
    MaterialList hint_titles(const ObjList& objects) const;

    int m_task_mode;
    std::vector<std::string> m_titles;
    int m_num_left = 0;
    int m_num_taken = 0;
};

} // namespace vantr::game::logic
