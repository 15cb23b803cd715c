/*
 * Loads the two strings of an asked-for action from XML attributes, carries them through the
 * binary stream, and blanks both once nothing is asked.
 */
#include "logic/NecessaryAction.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void NecessaryAction::read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path)
{
    title_key = xml_reader.get(path + "/@title_key");
    dyn_obj_id = xml_reader.get(path + "/@dyn_obj_id");
}

void NecessaryAction::clear()
{
    title_key.clear();
    dyn_obj_id.clear();
}

void NecessaryAction::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, title_key);
    io::write_string(stream, dyn_obj_id);
}

void NecessaryAction::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    // Moves past the leading byte that write puts first; its value is not examined.
    stream.read_pod1(version);
    io::read_string(stream, title_key);
    io::read_string(stream, dyn_obj_id);
}

} // namespace vantr::game::logic
