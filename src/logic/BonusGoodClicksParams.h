#pragma once

#include <map>
#include <string>

namespace vantr::io {
class IStream;
class OStream;
}
namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// The bonus for few bad clicks: the score paid under each bad-click limit.
class BonusGoodClicksParams
{
public:
    // Reads "prize0", "prize1"... up to the first without "@bad_clicks_max"
    // or "@score_prize"; enabled when a prize was read.
    void read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path);

    // Version byte 0, enabled, count, then limit and prize in limit order.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const BonusGoodClicksParams& a, const BonusGoodClicksParams& b) = default;

    bool enabled = false;
    std::map<unsigned int, int> prizes;  // bad_clicks_max -> score_prize
};

} // namespace vantr::game::logic
