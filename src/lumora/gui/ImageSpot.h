#pragma once

#include "lumora/gui/BasicSpot.h"

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// One image at the spot's position: cut to the spot's size, or the spot's
// size scaled when a scale is set.
class ImageSpot : public BasicSpot
{
public:
    ImageSpot();
    ~ImageSpot() override;

    // The image is not owned.
    void set_image(Vorn::Image* image);
    Vorn::Image* image() const;
    void set_scale(float scale);
    float scale() const;
    // The image's own size, without the scale; (0, 0) without an image.
    math::Dimensions2<int> size() const;

protected:
    void on_draw(Vorn::Graphics* graphics) override;
    void on_resized() override {}

private:
    Vorn::Image* m_image = nullptr;
    float m_scale = 1;
};

} // namespace vantr::lumora
