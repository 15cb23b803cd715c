#pragma once

#include "logic/AcceleratedMoverSettings.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}
namespace vantr::lumora::xml {
class Document;
}

namespace vantr::game::logic {

class TasksList;

// A person of the level description: who walks in, what they say, the task
// list they hand over and how they walk. A copy shares the task list.
class PersonInfo
{
public:
    // The person at `path` ("level/persons/person_" + n); false when it has
    // no image. Its task list is of titles or of groups; other kinds are not
    // offered ("NOT IMPLEMENTED").
    bool read_xml(const lumora::XmlAttributesReader& level_reader, const lumora::xml::Document& document,
                  const std::string& path);

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    std::string image_path;
    std::string lang_xml_path;  // skin text key of the person's speech
    std::shared_ptr<TasksList> tasks_list;
    std::string title_key;  // the task list's heading while the person's list is active
    AcceleratedMoverSettings move_params;
    math::Point2<int> tooltip_position;
};

} // namespace vantr::game::logic
