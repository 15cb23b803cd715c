/*
 * Turns a request for a comic, trophy, gallery, credits, brush-effect or level screen into a newly
 * made object held by a shared pointer. Nothing here keeps or pushes the result, so the caller's
 * pointer is what holds it until SessionControllerBase::push_screen or push_modal_screen takes a
 * share. The trophy factory also gives its screen a callback that makes trophy renderers. The
 * level factory can return null, which those push methods ignore.
 */
#include "gui/app/ScreenFactories.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "gui/app/BasicScreen.h"
#include "gui/level/GameScreen.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/LevelScreenParts.h"
#include "gui/render/TrophyAppearRenderer.h"
#include "gui/menus/BrushEffectEditor.h"
#include "gui/menus/ComicsScreen.h"
#include "gui/menus/CreditsScreen.h"
#include "gui/menus/GalleryScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

std::shared_ptr<BasicScreen> create_comics_screen(ScreenSystem* system, const std::string& images_folder,
                                                  const std::string& fragments_path, std::function<void()> on_done)
{
    return std::make_shared<ComicsScreen>(system, images_folder, fragments_path, std::move(on_done));
}

// Placed trophies are drawn by their appearances: a fresh purchase fades in
// with its sparkle, the others stand at full opacity.
std::shared_ptr<BasicScreen> create_trophy_screen(ScreenSystem* system, int mode, bool continue_game)
{
    auto screen = std::make_shared<TrophyScreen>(system, mode, continue_game);
    TrophyScreen* room = screen.get();
    // The function is handed to the screen itself, so it captures the plain pointer: a shared
    // pointer stored there would make the screen hold itself. The session is asked for at each
    // call, not when the screen is made.
    screen->set_renderer_maker([room](const core::Trophy& trophy, const std::shared_ptr<Vorn::MemoryImage>& image,
                                      bool animate) -> std::shared_ptr<BasicRenderer> {
        core::SingleSession* session = room->session_controller()->session();
        if (!VANTR_EXPECT(session))
            return nullptr;
        if (animate)
            return make_trophy_appear_effect(*session, trophy, image, trophy.pos, trophy.depth);
        return std::make_shared<TrophyAppearRenderer>(*session, trophy, EffectTimeline(), image, trophy.pos,
                                                      trophy.depth, 255.0f);
    });
    return screen;
}

std::shared_ptr<BasicScreen> create_gallery_screen(ScreenSystem* system)
{
    return std::make_shared<GalleryScreen>(system);
}

std::shared_ptr<BasicScreen> create_credits_screen(ScreenSystem* system)
{
    return std::make_shared<CreditsScreen>(system);
}

bool gallery_has_pictures(const core::Profile& profile)
{
    const std::shared_ptr<core::CampaignPlayer> player = profile.property<core::CampaignPlayer>();
    // The checks run left to right, so a profile without a campaign player, or a player without
    // progress, gives false before the progress is dereferenced.
    return player && player->progress() && gallery_level(*player->progress(), 0).first.c_str();
}

std::shared_ptr<BasicScreen> create_brush_effect_editor_screen(ScreenSystem* system)
{
    return std::make_shared<BrushEffectEditor>(system);
}

std::shared_ptr<BasicScreen> create_game_screen(ScreenSystem* system, const core::LevelLocation& level)
{
    // Checked before the scene is made, so that no GameScreen is constructed without the
    // renderers.
    if (!LevelScreenParts::current().has_obj_renderers()) {
        expect_failed("the level objects' renderers are in the game");
        return nullptr;
    }
    return std::make_shared<GameScreen>(system, level);
}

} // namespace vantr::game::gui
