/*
 * Connects the game logic to the CreatorDesktop: it hands out function objects that pass events
 * and data requests on to the desktop, and it starts or restores the desktop's game with itself as
 * the creator. The functions capture the desktop pointer, not the creator, so they may outlive
 * this object but not the desktop. The player and the session are looked up through the desktop at
 * each call, and without a campaign player a game still starts, only without carried values or a
 * level record.
 */
#include "gui/app/SimpleGameCreator.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/ObjsDataReader.h"
#include "core/SingleSession.h"
#include "gui/app/CreatorDesktop.h"
#include "logic/Game.h"
#include "logic/Mission.h"
#include "logic/Obj.h"

namespace vantr::game::gui {

SimpleGameCreator::SimpleGameCreator(CreatorDesktop& desktop) : m_desktop(&desktop)
{
}

std::shared_ptr<logic::Mission> SimpleGameCreator::mission()
{
    return std::make_shared<logic::Mission>();
}

logic::GameCreator::ObjFunc SimpleGameCreator::obj_added_func()
{
    // The weak pointer is passed on as it came, so the function itself does not keep the object
    // alive, and the desktop has to lock it before use.
    return [desktop = m_desktop](std::weak_ptr<logic::Obj> obj) { desktop->on_obj_added(std::move(obj)); };
}

logic::GameCreator::PointerFunc SimpleGameCreator::creator_func_3()
{
    return [desktop = m_desktop](void* obj) {
        // The cast from void* is unchecked, so the caller must pass a pointer that was a
        // logic::Obj pointer when it was converted. Null is skipped, and the result is 0 in either
        // case.
        if (obj)
            desktop->on_obj_changed(*static_cast<logic::Obj*>(obj));
        return 0;
    };
}

logic::GameCreator::ObjFunc SimpleGameCreator::obj_removed_func()
{
    return [desktop = m_desktop](std::weak_ptr<logic::Obj> obj) { desktop->on_obj_removed(std::move(obj)); };
}

logic::GameCreator::PostActionFunc SimpleGameCreator::post_action_func()
{
    return [desktop = m_desktop](std::shared_ptr<logic::GameAction> action) {
        desktop->on_game_action(std::move(action));
    };
}

logic::GameCreator::CursorPositionFunc SimpleGameCreator::cursor_position_func()
{
    return [desktop = m_desktop] { return desktop->cursor_position_f(); };
}

logic::GameCreator::ObjShapeFunc SimpleGameCreator::obj_shape_func()
{
    return [desktop = m_desktop](logic::MaterialObj* obj) { return desktop->obj_shape_function(obj); };
}

logic::GameCreator::ImageParamsFunc SimpleGameCreator::image_params_func()
{
    return [desktop = m_desktop](const std::string& name) { return desktop->image_params(name); };
}

logic::GameCreator::PresentationFunc SimpleGameCreator::presentation_func()
{
    return [desktop = m_desktop](const std::string& obj, const std::string& file, const std::string& key) {
        return desktop->load_presentation_data(obj, file, key);
    };
}

logic::GameCreator::ObjDataFunc SimpleGameCreator::dyn_obj_data_func()
{
    return [desktop = m_desktop](const std::string& file, const std::string& key) {
        return desktop->load_dyn_obj_data(file, key);
    };
}

logic::GameCreator::ObjDataFunc SimpleGameCreator::static_obj_data_func()
{
    return [desktop = m_desktop](const std::string& file, const std::string& key) {
        return desktop->load_static_obj_data(file, key);
    };
}

std::shared_ptr<logic::ObjsDataManager> SimpleGameCreator::objs_data_manager()
{
    // Each call makes a new manager from the data of the session's reader, so two callers do not
    // share one.
    return std::make_shared<logic::ObjsDataManager>(m_desktop->session().objs_data_reader().data());
}

logic::CampaignProgressData* SimpleGameCreator::campaign_data()
{
    const std::shared_ptr<core::CampaignPlayer> player = campaign_player();
    // Null both without a player and when the player has no progress. The caller gets a plain
    // pointer and no share in the ownership, so it must not delete the data.
    return player ? player->progress().get() : nullptr;
}

std::string SimpleGameCreator::level_name()
{
    return m_desktop->level_path();
}

void SimpleGameCreator::start_game()
{
    logic::Game& game = m_desktop->game();
    // The null stream marks a new game; restore_game passes a real one. This runs before the
    // carried lives and points are set, so that the setup cannot overwrite them.
    game.init(*this, nullptr);
    const std::shared_ptr<core::CampaignPlayer> player = campaign_player();
    if (!player)
        return;
    if (player->carry_over()) {
        game.set_lives(player->carried().lives);
        game.set_points(player->carried().points);
    }
    // The record belongs to the player's current game mode. It is filled last because it reads the
    // points back from the game: with 500 points carried over, the level is recorded as starting
    // at 500.
    core::LevelProgressRecord& record = player->level_records()[player->game_mode()];
    record.reset();
    record.set_points_at_start(game.points());
    record.set_time(game.play_time());
}

void SimpleGameCreator::restore_game(io::IStream& stream)
{
    // Only the stream sets the game's state here: carried lives and points are not applied, and
    // the level record is not reset as it is in start_game.
    m_desktop->game().init(*this, &stream);
}

std::shared_ptr<core::CampaignPlayer> SimpleGameCreator::campaign_player() const
{
    return m_desktop->session().player();
}

} // namespace vantr::game::gui
