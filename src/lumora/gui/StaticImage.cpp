/*
 * Shows one picture through an ImageSpot that is kept as large as the control. Construction looks
 * the picture up in the main skin by the control's name, and set_image() can replace it later. The
 * spot is given a raw pointer, so the state also holds shared ownership of a picture loaded from a
 * file.
 */
#include "lumora/gui/StaticImage.h"

#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

struct StaticImage::State
{
    ImageSpot spot;
    // Keeps the skin's cached file image alive while it is shown.
    std::shared_ptr<Vorn::MemoryImage> file_image;
};

StaticImage::StaticImage(const std::string& name) : BasicStatic(name), m_state(std::make_unique<State>())
{
    load_image();
}

StaticImage::StaticImage(Control& parent, const std::string& name)
    : BasicStatic(parent, name), m_state(std::make_unique<State>())
{
    load_image();
}

StaticImage::~StaticImage() = default;

void StaticImage::load_image()
{
    // A control without a name has nothing to look up and never touches the skin, which need not
    // exist then.
    if (name().empty())
        return;
    Skin& main = *skin();
    Vorn::Image* image = nullptr;
    if (main.value_exist(name(), "path"))
    {
        m_state->file_image = main.path_image(name());
        image = m_state->file_image.get();
    }
    // Reached with null both when there is no "path" attribute and when its file gave no image.
    if (!image)
        image = main.find_image(name());
    m_state->spot.set_image(image);
    m_state->spot.set_dimensions(dimensions());
}

void StaticImage::draw(Vorn::Graphics* g)
{
    Control::draw(g);
    m_state->spot.draw(g);
}

void StaticImage::on_dimensions_changed()
{
    Control::on_dimensions_changed();
    m_state->spot.set_dimensions(dimensions());
}

void StaticImage::set_image(Vorn::Image* image)
{
    m_state->spot.set_image(image);
    // Null leaves the control's size as it was.
    if (image)
        set_dimensions({image->GetWidth(), image->GetHeight()});
}

math::Dimensions2<int> StaticImage::size() const
{
    return m_state->spot.size();
}

} // namespace vantr::lumora
