#include "logic/AnimatedObj.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<AnimatedObj> g_factory("vantr::game::logic::AnimatedObj");
}

void AnimatedObj::write(io::OStream& stream) const
{
    MaterialObj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    io::write_string(stream, m_presentation_name);
}

void AnimatedObj::read(io::IStream& stream)
{
    MaterialObj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, m_presentation_name);
}

} // namespace vantr::game::logic
