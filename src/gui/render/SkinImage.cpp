/*
 * Wraps the skin's raw pointer in a shared_ptr with an empty owner, so releasing it deletes
 * nothing.
 */
#include "gui/render/SkinImage.h"

#include "lumora/gui/Skin.h"

namespace vantr::game::gui {

std::shared_ptr<Vorn::MemoryImage> skin_image(const std::string& id)
{
    return std::shared_ptr<Vorn::MemoryImage>(std::shared_ptr<void>(), lumora::skin()->image(id));
}

} // namespace vantr::game::gui
