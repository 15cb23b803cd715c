#pragma once

#include "logic/GameCreator.h"

#include <memory>

namespace vantr::io {
class IStream;
}

namespace vantr::game::core {
class CampaignPlayer;
}

namespace vantr::game::gui {

class CreatorDesktop;

// The interface's side of the level logic's set-up: every callback it hands
// out is bound to the desktop it serves, so the logic's Game must not
// outlive that desktop. It also starts or restores the desktop's Game and
// prepares the player's record of the level.
class SimpleGameCreator : public logic::GameCreator
{
public:
    // The desktop is not owned and must outlive the creator.
    explicit SimpleGameCreator(CreatorDesktop& desktop);

    std::shared_ptr<logic::Mission> mission() override;
    ObjFunc obj_added_func() override;
    PointerFunc creator_func_3() override;
    ObjFunc obj_removed_func() override;
    PostActionFunc post_action_func() override;
    CursorPositionFunc cursor_position_func() override;
    ObjShapeFunc obj_shape_func() override;
    ImageParamsFunc image_params_func() override;
    PresentationFunc presentation_func() override;
    ObjDataFunc dyn_obj_data_func() override;
    ObjDataFunc static_obj_data_func() override;
    std::shared_ptr<logic::ObjsDataManager> objs_data_manager() override;
    // The logged-in player's progress; none without a progress.
    logic::CampaignProgressData* campaign_data() override;
    std::string level_name() override;

    // A new level: the Game is set up without saved state; in campaign play
    // with carrying on it takes the player's kept lives and points; the
    // player's record of the mode starts afresh from the Game's points and
    // time.
    void start_game();
    // A level restored from its automatic save.
    void restore_game(io::IStream& stream);
    std::shared_ptr<core::CampaignPlayer> campaign_player() const;

private:
    CreatorDesktop* m_desktop;
};

} // namespace vantr::game::gui
