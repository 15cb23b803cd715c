#include "logic/NecessaryObjects.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void NecessaryObjects::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_num));
    stream.write_pod4(std::int32_t(m_output_group));
}

void NecessaryObjects::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_num);
    stream.read_pod4(m_output_group);
}

} // namespace vantr::game::logic
