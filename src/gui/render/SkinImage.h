#pragma once

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::gui {

// The main skin's image by resource id, shared without ownership: the skin
// keeps its images for the whole run. A missing id fails through the skin.
std::shared_ptr<Vorn::MemoryImage> skin_image(const std::string& id);

} // namespace vantr::game::gui
