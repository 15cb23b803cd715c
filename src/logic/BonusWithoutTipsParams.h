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

// The bonus for finishing a level without a tip.
class BonusWithoutTipsParams
{
public:
    // Enabled with its prize when "@score_prize" is there.
    void read_xml(const lumora::XmlAttributesReader& xml_reader, const std::string& path);

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const BonusWithoutTipsParams& a, const BonusWithoutTipsParams& b) = default;

    bool enabled = false;
    int score_prize = 0;
};

} // namespace vantr::game::logic
