#pragma once

// The hall running with "debug/@cheating" on, so its desktop has the place
// editor; keys and mouse go through the screen system as a developer's do,
// and message boxes are recorded.

#include "level/LevelScreenFixture.h"

#include "gui/editor/DesktopEditing.h"
#include "gui/editor/EditorInterface.h"
#include "core/LevelLocation.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "logic/Game.h"
#include "platform/window/KeyTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <vector>

namespace editortest {

using namespace vantr::game;
using Mode = gui::EditorInterface::ObjEditMode;

class PlaceEditor : public leveltest::LevelScreenFixture
{
protected:
    // Runs before the level's desktop is made.
    virtual void before_start() {}
    // The level the test edits.
    virtual const core::LevelLocation& level() const { return hall(); }
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        before_start();
        menutest::DemoDataApp::configure("debug/@cheating", cheating);
        screen = std::make_shared<gui::GameScreen>(app.system.get(), level());
        controller->push_screen(screen);
        tick();
        wait_for_level();
        previous_answerer = platform::set_message_box_answerer([this](const platform::MessageBoxRequest& box) {
            boxes.push_back(box);
            return platform::IDOK;
        });
    }
    void TearDown() override
    {
        platform::set_message_box_answerer(previous_answerer);
        LevelScreenFixture::TearDown();
    }

    gui::EditorInterface& editor() { return *desktop().editing().editor(); }
    logic::Game& game() { return desktop().game(); }

    void key(int virtual_key)
    {
        app.system->handle_message(platform::WM_KEYDOWN, std::uintptr_t(virtual_key), 0);
        app.system->handle_message(platform::WM_KEYUP, std::uintptr_t(virtual_key), 0);
    }
    void mouse(unsigned message, int x, int y)
    {
        app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
        if (message != platform::WM_MOUSEMOVE)
            app.system->handle_message(message, message == platform::WM_LBUTTONDOWN ? 1 : 0,
                                       platform::make_lparam(x, y));
    }
    // One frame of the level with the editor over it.
    void frame()
    {
        Vorn::MemoryImage image;
        image.Create(1024, 768);
        Vorn::Graphics graphics(&image);
        desktop().draw(&graphics);
    }
    void enter()
    {
        key(platform::VK_F4);
        ASSERT_EQ(game().edit_mode(), 1);
    }
    // The point of the place's shown position.
    vantr::math::Point2<float> point(const logic::Place& place)
    {
        return place.position_curr(game()).position();
    }

    std::vector<platform::MessageBoxRequest> boxes;
    const char* cheating = "true";
    platform::MessageBoxAnswerer previous_answerer;
};

} // namespace editortest
