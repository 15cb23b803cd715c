/*
 * Renders a screen's root control into a new image of the screen's dimensions, which the caller
 * owns.
 */
#include "lumora/gui/ScreenImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/ProfileScope.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control.h"

namespace vantr::lumora {

std::unique_ptr<Vorn::MemoryImage> create_screen_image(BasicScreen* screen)
{
    const ProfileScope scope("create_screen_image");
    auto image = std::make_unique<Vorn::MemoryImage>();
    const math::Dimensions2<int> size = screen->dimensions();
    image->Create(size.width, size.height);
    image->Clear();
    Control& root = screen->control();
    const bool visible = root.is_visible();
    {
        Vorn::Graphics g(image.get());
        // A hidden root is made visible for the drawing alone, and the state saved above is put
        // back once the graphics object is gone.
        root.set_visible(true);
        root.draw_into(g, 0, 0);
    }
    root.set_visible(visible);
    return image;
}

} // namespace vantr::lumora
