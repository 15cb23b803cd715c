#pragma once

#include "lumora/gui/Control.h"

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {

// The dark full-screen layer a modal screen lies on: draws the screen's
// layer image and takes no part in input.
class ModalLayer : public Control
{
public:
    // The image is the screen's; it outlives the layer.
    explicit ModalLayer(Vorn::MemoryImage& image);

    void draw(Vorn::Graphics* g) override;

private:
    Vorn::MemoryImage* m_image;
};

} // namespace vantr::lumora
