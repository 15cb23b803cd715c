#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::core {
class Profile;
struct LevelLocation;
}

namespace vantr::game::gui {

class BasicScreen;
class ScreenSystem;

// The screens that are opened from the menus but made elsewhere: each
// factory builds its screen for the caller to push through the session
// controller.

// The comic of an images folder with the fragments of a skin path.
std::shared_ptr<BasicScreen> create_comics_screen(ScreenSystem* system, const std::string& images_folder,
                                                  const std::string& fragments_path, std::function<void()> on_done);
// Mode 0 views the trophies, mode 1 plays (the campaign's hub).
std::shared_ptr<BasicScreen> create_trophy_screen(ScreenSystem* system, int mode, bool continue_game);
std::shared_ptr<BasicScreen> create_gallery_screen(ScreenSystem* system);
std::shared_ptr<BasicScreen> create_credits_screen(ScreenSystem* system);
// Whether the gallery holds a picture for the player.
bool gallery_has_pictures(const core::Profile& profile);
std::shared_ptr<BasicScreen> create_brush_effect_editor_screen(ScreenSystem* system);
// The hidden-object scene of a level; null, with a soft check, while the
// game has no renderers for level objects.
std::shared_ptr<BasicScreen> create_game_screen(ScreenSystem* system, const core::LevelLocation& level);

} // namespace vantr::game::gui
