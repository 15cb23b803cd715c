#pragma once

#include "core/LevelLocation.h"
#include "gui/app/BasicScreen.h"
#include "gui/app/ImageCache.h"
#include "logic/BrakingMotion.h"
#include "vantr/Box2.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/TextSpot.h"

#include <functional>
#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The closing transition of a completed level: the frozen scene with the
// in-level panel sliding off to the left, then the scene shrinking into
// its box on the background picture, then the level's texts. Only then is
// the level's owner told that the level is finished (once). The screen
// stays under whatever the campaign shows next and pops itself when it is
// on top again; a click steps it on (slide, scaling, end, close).
class ScalingGameScreen : public BasicScreen
{
public:
    enum State
    {
        kPanelLeaving = 0,
        kScaling = 1,
        kComplete = 2,
    };

    // The two pictures are the level's last frame without the panel and the
    // panel alone, as the level hands them over.
    ScalingGameScreen(ScreenSystem* system, std::shared_ptr<Vorn::MemoryImage> scene,
                      std::shared_ptr<Vorn::MemoryImage> panel, const core::LevelLocation& level,
                      std::function<void()> on_finished);
    ~ScalingGameScreen() override;

    void on_activated() override;
    void on_calculate() override;
    void on_select_press() override;
    void on_back() override;
    void on_forward() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    void start_scaling();
    void complete();

    State state() const { return m_state; }
    float panel_x() const { return m_panel_x; }
    // Left, top, right, bottom.
    const math::Box2<int>& box() const { return m_box; }
    const vantr::lumora::AnimationSpot& zoom_spot() const { return m_zoom; }
    const vantr::lumora::TextSpot& level_text() const { return m_level_text; }
    const vantr::lumora::TextSpot& text_1() const { return m_text_1; }
    bool has_background() const { return static_cast<bool>(m_background); }
    // The level's pictures as handed over.
    const std::shared_ptr<Vorn::MemoryImage>& scene() const { return m_scene; }
    const std::shared_ptr<Vorn::MemoryImage>& panel() const { return m_panel; }

    // The zoom of the scene at the scaling parameter u (0 full screen, 1 in
    // the box): its scale and the fractional position of the spot.
    struct Zoom
    {
        float scale;
        float x;
        float y;
    };
    static Zoom zoom_at(float u, int width, int height, const math::Box2<int>& box);

private:
    ImageCache m_images;
    std::function<void()> m_on_finished;
    State m_state = kPanelLeaving;
    std::shared_ptr<Vorn::MemoryImage> m_background;
    std::shared_ptr<Vorn::MemoryImage> m_scene;
    std::shared_ptr<Vorn::MemoryImage> m_panel;
    float m_panel_x = 0.0f;
    float m_panel_y = 0.0f;
    logic::BrakingMotion m_panel_motion;
    math::Box2<int> m_box;
    logic::BrakingMotion m_scaling;
    vantr::lumora::AnimationSpot m_zoom;
    vantr::lumora::TextSpot m_level_text;
    vantr::lumora::TextSpot m_text_1;
    bool m_covered = false;
    bool m_returned = false;

    void read_box();
    void watch_cover();
    bool box_empty() const;
};

} // namespace vantr::game::gui
