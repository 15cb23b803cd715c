#pragma once

// The screens' test application on the demo data: the staged data folder is
// linked into the test's folder as "data" (but for its objects folder, which
// the editor writes: a copy of the test's own), the English skins and texts are
// made from it and the resource groups load on request.

#include "GuiTestApp.h"

#include "lumora/TickSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace menutest {

// A clock the test sets by hand, in milliseconds.
class ManualClock : public vantr::lumora::TickSource
{
public:
    std::uint64_t ticks() const override { return ms; }
    std::uint64_t frequency() const override { return 1000; }
    std::uint64_t ms = 0;
};

class DemoDataApp : public guitest::GuiTestApp
{
public:
    // Skins and the group "Init", as the game has them before its first
    // tick; a manifest given replaces the demo data's resource list.
    explicit DemoDataApp(const std::string& manifest = "");
    ~DemoDataApp() override;

    void load_group(const std::string& group);
    // Sets an application configuration value for the tests that follow
    // (every value is reloaded; the fixture puts the defaults back).
    static void configure(const std::string& key, const std::string& value);
};

// Whether the pixel shows the colour (0xRRGGBB); drawing may lose one step
// a channel.
bool shows(Vorn::MemoryImage& image, int x, int y, std::uint32_t rgb);

} // namespace menutest
