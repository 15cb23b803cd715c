#pragma once

// The screens of a level's end on the demo data, with its fonts and art
// loaded, over a single-player controller without the start flow.

#include "menus/DemoDataApp.h"
#include "menus/QuietController.h"

#include "core/LevelLocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {
class BasicScreen;
class Control;
}

namespace levelendtest {

class LevelEndFixture : public testing::Test
{
protected:
    LevelEndFixture();
    ~LevelEndFixture() override;

    // One tick of the screen system.
    void tick();
    // Draws and ticks until a push effect has ended.
    void settle();
    void show_modal(vantr::lumora::BasicScreen& screen);
    void key(int virtual_key);
    void click(const vantr::lumora::Control& control);
    void click_at(int x, int y);
    template <class Screen>
    Screen* top() const
    {
        return dynamic_cast<Screen*>(app.system->top_screen());
    }
    // A level record of the demo campaign's first room by its name.
    static vantr::game::core::LevelLocation level(const std::string& name);
    // A picture of one colour (0xRRGGBB).
    static std::shared_ptr<Vorn::MemoryImage> flat_image(int width, int height, std::uint32_t rgb);

    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;
};

} // namespace levelendtest
