#pragma once

#include "framework/app/widgets/Slider.h"

#include <functional>
#include <string>

namespace vantr::lumora {

// The framework's slider with the skin's thumb and track images, reporting
// the user's moves as whole percents through a plain callback.
class Slidebar : public Vorn::Slider
{
public:
    // Joins `parent` until destroyed. The skin must hold the image
    // P + "/thumb"; the track P + "/track" may be missing.
    Slidebar(Vorn::WidgetContainer& parent, const std::string& skin_path);
    ~Slidebar() override;

    // Called with 0..100 when the user moves the thumb.
    void set_callback(std::function<void(int)> on_change);
    // Percent, clamped to 0..100; the callback is not called.
    void set_value(int percent);

    // A move of the thumb to `value` (0..1), as the framework reports it.
    void report(double value);

private:
    Slidebar(Vorn::WidgetContainer& parent, const std::string& skin_path, Vorn::Image* thumb);

    std::string m_path;
    std::function<void(int)> m_on_change;
    Vorn::WidgetContainer& m_parent;
};

} // namespace vantr::lumora
