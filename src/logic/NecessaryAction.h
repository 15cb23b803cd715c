#pragma once

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}
namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// An action the task list asks for besides the objects: the title shown in
// the list and the id of the dynamic object whose change completes it.
class NecessaryAction
{
public:
    // "@title_key" and "@dyn_obj_id" of the element at `path`, empty when absent.
    void read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path);
    // Done: nothing is asked any more.
    void clear();

    // Version byte 0, title key, object id.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const NecessaryAction& a, const NecessaryAction& b) = default;

    std::string title_key;
    std::string dyn_obj_id;
};

} // namespace vantr::game::logic
