#include "logic/PersonInfo.h"

#include "logic/TasksList.h"
#include "vantr/StreamHandles.h"

namespace vantr::game::logic {

void PersonInfo::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, image_path);
    io::write_string(stream, lang_xml_path);
    io::write_handle(stream, tasks_list);
    move_settings.write(stream);
    stream.write_pod8(tooltip_position);
    io::write_string(stream, title_key);
}

void PersonInfo::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, image_path);
    io::read_string(stream, lang_xml_path);
    io::read_handle(stream, tasks_list);
    move_settings.read(stream);
    stream.read_pod8(tooltip_position);
    io::read_string(stream, title_key);
}

} // namespace vantr::game::logic
