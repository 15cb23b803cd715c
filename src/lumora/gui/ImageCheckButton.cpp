/*
 * Shows one of eight skin images, picked from the checked flag and the button's current look, and
 * flips the flag when a press ends. Each state handler lets BasicButton act first and then picks
 * the image again, so image_state() is read after the base has dealt with the change.
 */
#include "lumora/gui/ImageCheckButton.h"

#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

ImageCheckButton::ImageCheckButton(Control& parent, const std::string& name) : BasicButton(parent, name)
{
    // The order is an index: refresh_image adds the look to 0 or 4, so a new look must keep both
    // halves aligned.
    const char* const looks[] = {"/normal",         "/active",         "/selected",         "/disabled",
                                 "/checked-normal", "/checked-active", "/checked-selected", "/checked-disabled"};
    for (std::size_t k = 0; k < m_images.size(); ++k)
        m_images[k] = skin()->find_image(name + looks[k]);
    m_current = m_images[kNormal];
}

ImageCheckButton::~ImageCheckButton() = default;

void ImageCheckButton::draw(Vorn::Graphics* g)
{
    // The plain disabled image stands for both states when the skin has it.
    Vorn::Image* image = !is_enabled() && m_images[kDisabled] ? m_images[kDisabled] : m_current;
    // A look missing from the skin leaves a null image, and then nothing is drawn.
    if (g && image)
        g->DrawImage(*image, 0, 0);
}

void ImageCheckButton::refresh_image()
{
    // A checked button with image_state() 2 takes entry 4 + 2 = 6, "/checked-selected".
    m_current = m_images[static_cast<std::size_t>((m_checked ? 4 : 0) + image_state())];
    invalidate();
}

void ImageCheckButton::on_selected()
{
    BasicButton::on_selected();
    refresh_image();
}

// Every press ends here, by a release anywhere or by a second press, so
// each completed press flips the check.
void ImageCheckButton::on_deselected()
{
    BasicButton::on_deselected();
    refresh_image();
    set_checked(!m_checked);
}

void ImageCheckButton::on_activated()
{
    BasicButton::on_activated();
    refresh_image();
}

void ImageCheckButton::on_deactivated()
{
    BasicButton::on_deactivated();
    refresh_image();
}

void ImageCheckButton::set_checked(bool checked)
{
    // Stops repeated values, so a callback that sets the same value again does not loop.
    if (checked == m_checked)
        return;
    m_checked = checked;
    refresh_image();
    // Called last, so the callback finds the new flag and image already in place.
    if (m_on_check_changed)
        m_on_check_changed(checked);
}

bool ImageCheckButton::is_checked() const
{
    return m_checked;
}

void ImageCheckButton::set_check_callback(std::function<void(bool)> callback)
{
    m_on_check_changed = std::move(callback);
}

} // namespace vantr::lumora
