/*
 * Turns a bonus's XML attributes into its settings and streams them in a fixed binary layout. The
 * attributes decide whether the bonus is on: the numbers are converted only when all three exist,
 * while the stream carries all four members even for a disabled bonus.
 */
#include "logic/BonusGroupParams.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

void BonusGroupParams::read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path)
{
    const std::string size = path + "/@group_size";
    const std::string num = path + "/@groups_num";
    const std::string prize = path + "/@score_prize";
    enabled = xml_reader.exists(size) && xml_reader.exists(num) && xml_reader.exists(prize);
    if (!enabled)
        return;
    group_size = static_cast<unsigned int>(lumora::ConfigAttribute(xml_reader.get(size)));
    groups_num = static_cast<unsigned int>(lumora::ConfigAttribute(xml_reader.get(num)));
    score_prize = static_cast<int>(lumora::ConfigAttribute(xml_reader.get(prize)));
}

void BonusGroupParams::write(io::OStream& stream) const
{
    // A version byte leads the record, and read takes the fields in this same order and width, so
    // both methods have to change together.
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(enabled);
    stream.write_pod4(std::uint32_t(group_size));
    stream.write_pod4(std::uint32_t(groups_num));
    stream.write_pod4(std::int32_t(score_prize));
}

void BonusGroupParams::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    // The version has to be consumed to reach the fields behind it, though its value selects
    // nothing here.
    stream.read_pod1(version);
    stream.read_pod1(enabled);
    stream.read_pod4(group_size);
    stream.read_pod4(groups_num);
    stream.read_pod4(score_prize);
}

} // namespace vantr::game::logic
