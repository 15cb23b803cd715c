#pragma once

// The hall with the real in-level panel in place of the logging one; the
// panel is drawn by hand, step by step, into a screen-sized picture.

#include "LevelScreenFixture.h"

#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <memory>

namespace leveltest {

class PanelParts : public TestParts
{
public:
    std::unique_ptr<vantr::game::gui::Interface> make_interface(vantr::game::gui::GameDesktop& desktop,
                                                                vantr::game::core::SingleSession& session) override
    {
        return LevelScreenParts::make_interface(desktop, session);
    }
};

class PanelFixture : public LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        parts.reset();
        parts = std::make_unique<PanelParts>();
        progress().enter_level(hall().id);
        start_hall();
        tick_until([this] { return desktop().is_enabled(); });
        ASSERT_TRUE(desktop().is_enabled());
        tick();
        screen_image.Create(1024, 768);
    }

    vantr::game::gui::Interface& panel() const { return *desktop().interface(); }

    // The panel drawn `frames` times with `dt` of play and of real time each.
    void draw_panel(int frames = 1, float dt = 0.033f)
    {
        Vorn::Graphics graphics(&screen_image);
        for (int i = 0; i < frames; ++i)
            panel().draw(graphics, dt, dt);
    }

    std::uint32_t pixel(int x, int y) { return screen_image.GetBits()[y * 1024 + x]; }

    Vorn::MemoryImage screen_image;
};

} // namespace leveltest
