#pragma once

#include "gui/render/DrawerSource.h"

namespace vantr::game::gui {

class GameDesktop;

// The running level's catalogue, its catalogue reader's object images and
// the desktop's image cache.
class DesktopDrawerSource : public DrawerSource
{
public:
    // Null leaves the drawer without pictures.
    explicit DesktopDrawerSource(GameDesktop* desktop) : m_desktop(desktop) {}

    std::shared_ptr<logic::PresentationData> presentation(const std::string& name) override;
    std::shared_ptr<logic::ShadowData> shadow(const std::string& name) override;
    Image obj_image(const std::string& presentation_name) override;
    Image shadow_image(const std::string& shadow_name) override;
    Image folder_image(const std::string& path) override;

private:
    GameDesktop* m_desktop;
};

} // namespace vantr::game::gui
