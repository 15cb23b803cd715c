/*
 * Adds its own version byte after the MaterialObj data when saving, reads both back in that order,
 * and takes its presentation name from its catalogue record.
 */
#include "logic/StaticObj.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<StaticObj> g_factory("vantr::game::logic::StaticObj");
}

void StaticObj::write(io::OStream& stream) const
{
    MaterialObj::write(stream);
    stream.write_pod1(std::uint8_t{0});
}

void StaticObj::read(io::IStream& stream)
{
    MaterialObj::read(stream);
    // Consumed to keep the stream in step; its value is not used.
    std::uint8_t version = 0;
    stream.read_pod1(version);
}

std::string StaticObj::type_presentation_name() const
{
    const std::shared_ptr<const ObjData> data = obj_data();
    return data ? data->presentation_name() : std::string();
}

} // namespace vantr::game::logic
