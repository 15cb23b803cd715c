#pragma once

#include "lumora/XmlAttributesReader.h"

#include <string>

namespace core_test {

// The flattened demo campaign ("graph") of the data folder.
inline vantr::lumora::XmlAttributesReader demo_campaign_xml()
{
    vantr::lumora::XmlAttributesReader xml;
    xml.load(std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels/campaign.xml");
    return xml;
}

// The same chapters as a random-level campaign.
inline vantr::lumora::XmlAttributesReader random_campaign_xml()
{
    vantr::lumora::XmlAttributesReader xml;
    xml.load(std::string(VANTREL_FIXTURES) + "/campaign_random.xml");
    return xml;
}

// A graph campaign of two chapters: "0;0" with one action, "0;1" with two,
// "1;0" with one; three fouls per level.
inline const char* small_campaign_body()
{
    return R"(<campaign type="graph" num_fouls_for_level="3">
        <chapter0 background="first">
            <level0 level_button_id="a"><action0 type="game" fname="a"/></level0>
            <level1 level_button_id="b"><action0 type="game" fname="b"/><action1 type="game" fname="c"/></level1>
        </chapter0>
        <chapter1 background="second">
            <level0 level_button_id="d"><action0 type="game" fname="d"/></level0>
        </chapter1>
    </campaign>)";
}

} // namespace core_test
