#pragma once

#include "logic/GameAction.h"
#include "vantr/Point2.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace vantr::game::logic {

class CampaignProgressData;
class MaterialObj;
class Mission;
class Obj;
class ObjsDataManager;
class Shape;

// What the running level needs of the interface, taken once at set-up: the
// mission, the catalogue, the player's campaign progress, the level name
// and the callbacks into the level screen. Each call makes a new callback.
class GameCreator
{
public:
    using ObjFunc = std::function<void(std::weak_ptr<Obj>)>;
    using PointerFunc = std::function<int(void*)>;
    using PostActionFunc = std::function<void(std::shared_ptr<GameAction>)>;
    using CursorPositionFunc = std::function<math::Point2<float>()>;
    using ObjShapeFunc = std::function<std::shared_ptr<Shape>(MaterialObj*)>;
    // Width and height of a presentation's image, then two size values of
    // the presentation divided by them.
    using ImageParams = std::array<float, 4>;
    using ImageParamsFunc = std::function<ImageParams(const std::string&)>;
    // (object name, file, key) -> presentation name.
    using PresentationFunc = std::function<std::string(const std::string&, const std::string&, const std::string&)>;
    // (file, prefix) -> name of the catalogue record read there.
    using ObjDataFunc = std::function<std::string(const std::string&, const std::string&)>;

    virtual ~GameCreator() = default;

    virtual std::shared_ptr<Mission> mission() = 0;
    virtual ObjFunc obj_added_func() = 0;
    virtual PointerFunc creator_func_3() = 0;
    virtual ObjFunc obj_removed_func() = 0;
    virtual PostActionFunc post_action_func() = 0;
    virtual CursorPositionFunc cursor_position_func() = 0;
    virtual ObjShapeFunc obj_shape_func() = 0;
    virtual ImageParamsFunc image_params_func() = 0;
    virtual PresentationFunc presentation_func() = 0;
    virtual ObjDataFunc dyn_obj_data_func() = 0;
    virtual ObjDataFunc static_obj_data_func() = 0;
    virtual std::shared_ptr<ObjsDataManager> objs_data_manager() = 0;
    // Not owned; may be null.
    virtual CampaignProgressData* campaign_data() = 0;
    virtual std::string level_name() = 0;
};

} // namespace vantr::game::logic
