#include "logic/PlayParams.h"

#include "logic/ListCount.h"

namespace vantr::game::logic {

namespace {

void write_int(io::OStream& stream, const int& value)
{
    stream.write_pod4(std::int32_t(value));
}

void read_int(io::IStream& stream, int& value)
{
    stream.read_pod4(value);
}

void write_text(io::OStream& stream, const std::string& text)
{
    io::write_string(stream, text);
}

} // namespace

void PlayParams::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(play_mode));
    write_list(stream, percentages, write_int);
    write_list(stream, necessary_objs, write_text);
    io::write_string(stream, necessary_action);
    io::write_string(stream, m_tasks_list_title_key);
    write_list(stream, bonus_params, write_int);
}

void PlayParams::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(play_mode);
    read_list(stream, percentages, 4, read_int);
    read_list(stream, necessary_objs, 4, io::read_string);
    io::read_string(stream, necessary_action);
    io::read_string(stream, m_tasks_list_title_key);
    read_list(stream, bonus_params, 4, read_int);
}

} // namespace vantr::game::logic
