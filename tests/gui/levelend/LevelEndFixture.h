#pragma once

// The screens of a level's end on the demo data: the shared demo-screen
// fixture with keys, clicks at a point, modal showing and the level's
// records and pictures the level would hand over.

#include "menus/DemoScreens.h"

#include "core/LevelLocation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace levelendtest {

class LevelEndFixture : public menutest::DemoScreens
{
protected:
    void TearDown() override;

    void show_modal(vantr::lumora::BasicScreen& screen);
    void key(int virtual_key);
    void click_at(int x, int y);
    template <class Screen>
    Screen* top() const
    {
        return dynamic_cast<Screen*>(app.system->top_screen());
    }
    // A level record of the demo campaign by its name.
    static vantr::game::core::LevelLocation level(const std::string& name);
    // A picture of one colour (0xRRGGBB).
    static std::shared_ptr<Vorn::MemoryImage> flat_image(int width, int height, std::uint32_t rgb);
};

} // namespace levelendtest
