#pragma once

#include "CampaignKit.h"
#include "CoreTestKit.h"
#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "platform/system/Guid.h"
#include "support/TempDir.h"
#include "lumora/ConfigDocument.h"

#include <memory>
#include <string>

namespace core_test {

// The identifier whose player id is "1234567890ABCDEF" twice.
inline platform::Guid counting_guid()
{
    return {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
}

// New identifiers 1, 2, 3 ... in the first byte, so that each player of a
// test has its own known id.
class NumberedGuids
{
public:
    platform::Guid next()
    {
        platform::Guid guid{};
        guid[0] = ++m_last;
        return guid;
    }

private:
    platform::GuidSource m_source{[this] { return next(); }};
    std::uint8_t m_last = 0;
};

// While it lives, the campaign file of the demo data is the one the session
// reads; then the levels folder is what it was before (its default when it
// had none), for the tests that follow in this process.
class DemoLevels
{
public:
    DemoLevels() { use(std::string(VANTREL_SOURCE_DIR) + "/data/logic/levels"); }
    ~DemoLevels() { use(m_before); }
    DemoLevels(const DemoLevels&) = delete;
    DemoLevels& operator=(const DemoLevels&) = delete;

private:
    static void use(const std::string& folder)
    {
        vantr::lumora::app_config().set_string("levels/@dir", folder);
        vantr::lumora::app_config().load_values();
    }

    std::string m_before = vantr::lumora::app_config().get_string("levels/@dir", "data/logic/levels");
};

// A user-data folder of its own, ending in a separator as the real one does.
struct UserFolder
{
    testsupport::TempDir dir;
    std::string path = dir.file("user") + "/";
};

inline std::shared_ptr<vantr::game::core::Profile> profile_with_player(
    const std::string& name, std::shared_ptr<vantr::game::core::CampaignPlayer> player =
                                 std::make_shared<vantr::game::core::CampaignPlayer>())
{
    auto profile = std::make_shared<vantr::game::core::Profile>(name);
    profile->set_property(player);
    return profile;
}

} // namespace core_test
