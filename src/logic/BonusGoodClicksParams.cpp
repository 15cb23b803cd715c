/*
 * Loads the prize table from numbered XML entries and streams it as a flag, a count and pairs. The
 * table is a map sorted by limit, which the prize lookup depends on.
 */
#include "logic/BonusGoodClicksParams.h"

#include "logic/ListCount.h"
#include "lumora/ConfigAttribute.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

namespace {
// The bytes of one streamed pair, a four-byte limit and a four-byte prize.
constexpr std::size_t kPrizeSize = 8;
}

void BonusGoodClicksParams::read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path)
{
    for (int i = 0;; ++i) {
        const std::string prize = path + "/prize" + std::to_string(i);
        const std::string limit_key = prize + "/@bad_clicks_max";
        const std::string prize_key = prize + "/@score_prize";
        if (!xml_reader.exists(limit_key) || !xml_reader.exists(prize_key))
            break;
        const auto limit = static_cast<unsigned int>(lumora::ConfigAttribute(xml_reader.get(limit_key)));
        // The order of entries in the XML does not matter, as the map sorts them; if two entries
        // give the same limit, the later one replaces the earlier.
        prizes[limit] = static_cast<int>(lumora::ConfigAttribute(xml_reader.get(prize_key)));
    }
    enabled = !prizes.empty();
}

void BonusGoodClicksParams::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod1(enabled);
    write_list_count(stream, prizes.size());
    for (const auto& [limit, prize] : prizes) {
        stream.write_pod4(std::uint32_t(limit));
        stream.write_pod4(std::int32_t(prize));
    }
}

void BonusGoodClicksParams::read(io::IStream& stream)
{
    // Cleared first so that prizes from before the read do not mix with the streamed ones.
    prizes.clear();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod1(enabled);
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, kPrizeSize))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::uint32_t limit = 0;
        std::int32_t prize = 0;
        stream.read_pod4(limit);
        stream.read_pod4(prize);
        // Tested again after the two reads, so a pair cut short by the end of the stream is not
        // stored as a limit or prize of 0.
        if (stream)
            prizes[limit] = prize;
    }
}

} // namespace vantr::game::logic
