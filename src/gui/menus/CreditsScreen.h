#pragma once

#include "gui/app/BasicScreen.h"

#include <memory>

namespace vantr::lumora {
class ImageTextPushButton;
}

namespace vantr::game::gui {

class ImageCache;
class SlideShow;

// The credits: a background picture with the slide show running over it,
// and OK (or Escape) to close the page. Each opening starts the show afresh.
class CreditsScreen : public BasicScreen
{
public:
    explicit CreditsScreen(ScreenSystem* system);
    ~CreditsScreen() override;

    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;
    void on_back() override;

    lumora::ImageTextPushButton& ok_button() const { return *m_ok; }
    SlideShow& slide_show() const { return *m_slides; }

private:
    std::unique_ptr<lumora::ImageTextPushButton> m_ok;
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<SlideShow> m_slides;
};

} // namespace vantr::game::gui
