#pragma once

#include <cstdint>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// What a player did in one campaign level: whether it is completed, how
// many of its actions are done, its score and the seconds played in it.
struct CampaignLevelRecord
{
    // Not completed, nothing done, no time; the score starts at 1000000000
    // under the developer switch "debug/@score_initial_infinity".
    CampaignLevelRecord();

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const CampaignLevelRecord&, const CampaignLevelRecord&) = default;

    bool completed = false;
    std::int32_t action_index_ = 0;
    std::int32_t score = 0;
    float time = 0;
};

} // namespace vantr::game::core
