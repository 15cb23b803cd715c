/*
 * Reads the prize from one optional XML attribute, whose presence switches the bonus on, and
 * streams the flag and prize behind a version byte.
 */
#include "logic/BonusWithoutTipsParams.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void BonusWithoutTipsParams::read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path)
{
    const std::string prize = path + "/@score_prize";
    enabled = xml_reader.exists(prize);
    // Without the attribute an earlier prize stays in place, so test enabled before using
    // score_prize.
    if (enabled)
        score_prize = static_cast<int>(lumora::ConfigAttribute(xml_reader.get(prize)));
}

void BonusWithoutTipsParams::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(enabled);
    stream.write_pod4(std::int32_t(score_prize));
}

void BonusWithoutTipsParams::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(enabled);
    stream.read_pod4(score_prize);
}

} // namespace vantr::game::logic
