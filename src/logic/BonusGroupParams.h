#pragma once

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}
namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

// The bonus for taking whole groups of objects: how many groups of what size
// and the score they pay.
class BonusGroupParams
{
public:
    // Enabled when "@group_size", "@groups_num" and "@score_prize" are all
    // there; otherwise disabled with the other members kept.
    void read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path);

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const BonusGroupParams& a, const BonusGroupParams& b) = default;

    bool enabled = false;
    unsigned int group_size = 0;
    unsigned int groups_num = 0;
    int score_prize = 0;
};

} // namespace vantr::game::logic
