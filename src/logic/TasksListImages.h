#pragma once

#include "logic/ImageTaskItem.h"
#include "logic/TasksList.h"

#include <vector>

namespace vantr::game::logic {

// The task of the by-image mode: each element is the picture of an object
// as placed, completed by an object whose current presentation is the
// element's.
class TasksListImages : public TasksList
{
public:
    TasksListImages();
    TasksListImages(const TasksListImages& other) = default;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool accepts(const MaterialObj& obj) const override;
    MaterialList hint_objs(const ObjList& objects) const override;
    unsigned size() const override { return unsigned(m_items.size()); }
    bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const override;
    int take_element(const MaterialObj& obj) override;
    std::vector<int> open_elements(const MaterialObj& obj) const override;

    void add_item(const ImageTaskItem& item) { m_items.push_back(item); }
    const std::vector<ImageTaskItem>& items() const { return m_items; }

private:
    std::vector<ImageTaskItem> m_items;
};

} // namespace vantr::game::logic
