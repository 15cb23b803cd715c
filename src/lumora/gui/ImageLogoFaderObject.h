#pragma once

#include "lumora/gui/LogoFaderObject.h"

#include <memory>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// A logo that is a picture, stretched over the top-left 800 by 600 pixels of
// the destination whatever the window size.
class ImageLogoFaderObject : public LogoFaderObject
{
public:
    explicit ImageLogoFaderObject(std::shared_ptr<Vorn::Image> image);

    void draw(Vorn::Graphics* g, float alpha) override;

private:
    std::shared_ptr<Vorn::Image> m_image;
};

} // namespace vantr::lumora
