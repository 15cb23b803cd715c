#pragma once

#include "logic/BrakingMotion.h"
#include "vantr/Point2.h"

#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::lumora {
class ImageTextPushButton;
}

namespace vantr::game::gui {

// Moves a button between its places with a braking glide: the real button
// hides while its image slides from the previous place to the next, then
// shows again at the new place.
class ButtonGlide
{
public:
    static constexpr int kResting = 0;
    static constexpr int kGliding = 1;

    // The places become the button's position and `other`. Not owned.
    void setup(lumora::ImageTextPushButton* button, math::Point2<int> other);
    // Resting, the button shown at the current place.
    void reset();
    // Glides to the next place.
    void start();
    void update(float seconds);
    void draw(Vorn::Graphics& graphics);

    int state() const { return m_state; }
    int index() const { return m_index; }
    const std::vector<math::Point2<int>>& places() const { return m_places; }
    // Where the image is drawn while gliding.
    math::Point2<float> image_position() const;

private:
    lumora::ImageTextPushButton* m_button = nullptr;
    std::vector<math::Point2<int>> m_places;
    int m_state = kResting;
    int m_index = 0;
    logic::BrakingMotion m_motion;
};

} // namespace vantr::game::gui
