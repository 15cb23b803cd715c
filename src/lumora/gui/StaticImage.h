#pragma once

#include "lumora/gui/BasicStatic.h"

#include <memory>
#include <string>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

class ImageSpot;

// One image cut to the control's size: the skin's image file under the
// path's attribute "path", else the image resource whose id is the path.
class StaticImage : public BasicStatic
{
public:
    explicit StaticImage(const std::string& name);
    StaticImage(Control& parent, const std::string& name);
    ~StaticImage() override;

    void draw(Vorn::Graphics* g) override;
    void on_dimensions_changed() override;

    // The control takes the size of an image; null only clears the spot.
    // The image is not owned.
    void set_image(Vorn::Image* image);
    // The image's own size; (0, 0) without one.
    math::Dimensions2<int> size() const;

private:
    struct State;
    std::unique_ptr<State> m_state;

    void load_image();
};

} // namespace vantr::lumora
