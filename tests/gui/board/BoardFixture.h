#pragma once

// A painting board of 20 x 10 pixels at (100, 50) on a screen of its own,
// with a red tube and an eraser. The mask is light but for its right-most
// four columns; the session keeps its player files in the test's folder.
// The credits have two slides and an OK button.

#include "dialogs/DialogFixture.h"

#include "gui/app/BasicScreen.h"
#include "gui/menus/Painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace boardtest {

// The board's owner, standing in for the main menu.
class BoardScreen : public vantr::game::gui::BasicScreen
{
public:
    explicit BoardScreen(vantr::game::gui::ScreenSystem* system);
    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;
    vantr::game::gui::Painter painter;
};

class BoardFixture : public testing::Test
{
protected:
    static constexpr int kX = 100;
    static constexpr int kY = 50;
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 10;
    static constexpr int kDarkFrom = 16; // mask columns 16..19 are dark

    BoardFixture();
    ~BoardFixture() override;

    // Builds the screen and pushes it.
    void open();
    void tick() { app.system->calculate(); }
    // Pointer input at screen coordinates, each followed by a tick.
    void move(int x, int y);
    void press();
    void release();
    // A stroke through the points, board-relative.
    void stroke(std::initializer_list<vantr::math::Point2<int>> points);
    void log_in(const std::string& name);
    vantr::game::core::SingleSession& session() { return *controller->session(); }
    vantr::game::gui::Painter& painter() { return screen->painter; }
    // The picture's alpha at a board pixel.
    int paint_alpha(int x, int y);
    std::uint32_t paint_pixel(int x, int y);
    // Whether an opaque pixel shows the tube's red; blending may lose one
    // step a channel.
    static bool red(std::uint32_t pixel);

    dialogtest::DialogApp app;
    std::unique_ptr<dialogtest::DialogResources> resources;
    std::shared_ptr<dialogtest::DialogController> controller;
    std::unique_ptr<BoardScreen> screen;

private:
    vantr::math::Point2<int> m_pointer;
};

} // namespace boardtest
