/*
 * Paints the given image unscaled at the layer's top left corner; the layer takes the image's size
 * once, when it is built.
 */
#include "lumora/gui/ModalLayer.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Control_Impl_.h"

namespace vantr::lumora {

ModalLayer::ModalLayer(Vorn::MemoryImage& image) : m_image(&image)
{
    set_dimensions({image.GetWidth(), image.GetHeight()});
    widget().mHasAlpha = true; // what lies beneath shows through
}

void ModalLayer::draw(Vorn::Graphics* g)
{
    g->DrawImage(*m_image, 0, 0);
}

} // namespace vantr::lumora
