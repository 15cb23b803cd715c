#pragma once

// The level-end fixture's demo data and controller with a player logged in,
// whose campaign has started: the trophy room's and the gallery's tests.

#include "levelend/LevelEndFixture.h"

#include "vantr/InternedString.h"

#include <string>
#include <utility>

namespace vantr::game::core {
class CampaignPlayer;
class CampaignProgressBase;
class SingleSession;
}

namespace trophytest {

class LoggedInFixture : public levelendtest::LevelEndFixture
{
protected:
    // The tutor's lesson of the trophy room; Ann has learned it.
    static constexpr int kTrophyRoomLesson = 22;

    void SetUp() override;

    vantr::game::core::SingleSession& session();
    vantr::game::core::CampaignPlayer& player();
    vantr::game::core::CampaignProgressBase& progress();
    // The level and action index of the demo campaign's scene whose file
    // name ends in `name`.
    std::pair<vantr::InternedString, int> scene(const std::string& name);
};

} // namespace trophytest
