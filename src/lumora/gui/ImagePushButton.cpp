/*
 * Shows one of four borrowed skin images and switches between them as the button is selected or
 * activated. Each handler runs the BasicButton one first, then sets the look and asks for a
 * repaint.
 */
#include "lumora/gui/ImagePushButton.h"

#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

ImagePushButton::ImagePushButton(Control& parent, const std::string& name) : BasicButton(parent, name)
{
    // A button without a name looks nothing up, so its images stay null and draw paints nothing.
    if (!name.empty())
    {
        const char* const looks[] = {"/normal", "/active", "/selected", "/disabled"};
        for (std::size_t k = 0; k < m_images.size(); ++k)
            m_images[k] = skin()->find_image(name + looks[k]);
    }
    m_current = m_images[kNormal];
}

ImagePushButton::~ImagePushButton() = default;

void ImagePushButton::draw(Vorn::Graphics* g)
{
    // The disabled image replaces m_current just for this drawing, so enabling the button brings
    // back the tracked look.
    Vorn::Image* image = !is_enabled() && m_images[kDisabled] ? m_images[kDisabled] : m_current;
    if (g && image)
        g->DrawImageStretched(*image, 0, 0, dimensions().width, dimensions().height);
}

void ImagePushButton::use_image(int look)
{
    m_current = m_images[static_cast<std::size_t>(look)];
    invalidate();
}

void ImagePushButton::on_selected()
{
    BasicButton::on_selected();
    use_image(kSelected);
}

void ImagePushButton::on_deselected()
{
    BasicButton::on_deselected();
    use_image(is_active() ? kActive : kNormal);
}

void ImagePushButton::on_activated()
{
    BasicButton::on_activated();
    use_image(is_selected() ? kSelected : kActive);
}

void ImagePushButton::on_deactivated()
{
    BasicButton::on_deactivated();
    use_image(kNormal);
}

} // namespace vantr::lumora
