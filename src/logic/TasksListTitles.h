#pragma once

#include "logic/TasksList.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The task of the by-title mode and of persons asking for titles: each
// element is a title key, completed by an object whose current
// presentation has that title.
class TasksListTitles : public TasksList
{
public:
    TasksListTitles();
    TasksListTitles(const TasksListTitles& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool accepts(const MaterialObj& obj) const override;
    MaterialList hint_objs(const ObjList& objects) const override;
    unsigned size() const override { return unsigned(m_titles.size()); }
    bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const override;
    int take_element(const MaterialObj& obj) override;
    std::vector<int> open_elements(const MaterialObj& obj) const override;

    void add_title(const std::string& title) { m_titles.push_back(title); }
    void add_title(const char* title) { m_titles.emplace_back(title); }
    const std::vector<std::string>& titles() const { return m_titles; }

private:
    std::vector<std::string> m_titles;
};

} // namespace vantr::game::logic
