#pragma once

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
struct PresentationData;
struct ShadowData;
}

namespace vantr::game::gui {

// Where an object drawer finds the catalogue's records and the pictures:
// the running level's catalogue and images in the game, a table of its own
// in a test.
class DrawerSource
{
public:
    using Image = std::shared_ptr<Vorn::MemoryImage>;

    virtual ~DrawerSource() = default;

    // Empty when the catalogue has no such presentation or shadow.
    virtual std::shared_ptr<logic::PresentationData> presentation(const std::string& name) = 0;
    virtual std::shared_ptr<logic::ShadowData> shadow(const std::string& name) = 0;
    // A presentation's source image, as the catalogue holds it.
    virtual Image obj_image(const std::string& presentation_name) = 0;
    virtual Image shadow_image(const std::string& shadow_name) = 0;
    // An image file below the objects folder (rain drops and splashes).
    virtual Image folder_image(const std::string& path) = 0;
};

} // namespace vantr::game::gui
