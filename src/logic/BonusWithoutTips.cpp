#include "logic/BonusWithoutTips.h"

#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<BonusWithoutTips> g_factory("vantr::game::logic::BonusWithoutTips");
}

void BonusWithoutTips::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
}

void BonusWithoutTips::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
}

} // namespace vantr::game::logic
