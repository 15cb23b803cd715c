// The campaign file ("campaign.xml" of the levels folder), read as the
// session reads it when the skins are loaded: a campaign of the type it
// names, or a refusal with a message. A new player then plays it: levels
// entered as they open, their actions started and done, until no level is
// left open or a few dozen steps have passed.
#include "core/CampaignGraph.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/CampaignRandomLevel.h"
#include "core/NameTables.h"
#include "lumora/XmlAttributesReader.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<vantr::game::core::CampaignBase> read_campaign(const vantr::lumora::XmlAttributesReader& xml)
{
    using namespace vantr::game::core;
    switch (campaign_type_from_text(xml.get("campaign/@type"))) {
    case campaign_graph:
        return std::make_unique<CampaignGraph>(xml);
    case campaign_random_level:
        return std::make_unique<CampaignRandomLevel>(xml);
    default:
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::UseDemoSkins();
    vantr::lumora::XmlAttributesReader xml;
    if (!xml.load(fuzzsupport::InputFile(data, size, "campaign.xml")))
        return 0;
    std::unique_ptr<vantr::game::core::CampaignBase> campaign;
    if (!fuzzsupport::ReadOrRefuse([&] { campaign = read_campaign(xml); }) || !campaign)
        return 0;
    for (const vantr::InternedString& id : campaign->level_ids())
        campaign->level(id);
    vantr::game::core::CampaignPlayer player;
    player.new_campaign(campaign.get());
    const auto& progress = player.progress();
    if (!progress)
        return 0;
    for (int step = 0; step < 40; ++step) {
        const auto levels = progress->available_levels();
        if (levels.empty())
            break;
        const vantr::InternedString& id = levels[std::size_t(step) % levels.size()];
        progress->enter_level(id);
        const std::int32_t action = progress->level_action_index(id);
        progress->action_started(id, action);
        progress->action_done(id, action);
        progress->leave_level(id);
    }
    progress->unfinished_chapter();
    return 0;
}
