#pragma once

#include "TestCampaignProgress.h"
#include "TestShape.h"

#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GameCreator.h"
#include "logic/GamePacketSender.h"
#include "logic/Mission.h"
#include "logic/ObjsDataManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace logic_test {

// A level file with one window and plane over the 1024 by 768 screen and a
// set of play parameters asking for nothing, for levels described in code.
// It lives in a folder of the process's own, removed when the process ends;
// benchmarks use it too, so it needs nothing of the test support.
inline const std::string& level_file_in_code()
{
    struct Folder
    {
        Folder()
            : path(std::filesystem::temp_directory_path() / ("vantrel-level-" + std::to_string(std::random_device{}())))
        {
            std::filesystem::create_directories(path);
            std::ofstream(path / "test_level.xml")
                << "<root><level prize=\"0\">"
                   "<play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">"
                   "<necessary_objects num=\"0\" output_group=\"0\"/></play_params>"
                   "<window0 position=\"0;0\" dimensions=\"1024;768\"/>"
                   "<plane0 dimensions=\"1024;768\"/>"
                   "<results-default result_default=\"0\" result_default_delta=\"0\"/>"
                   "</level></root>";
            level = (path / "test_level").string();
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
        std::string level;
    };
    static const Folder folder;
    return folder.level;
}

// The creator the level screen will be, for tests: its post entry logs the
// id, re-sends the action on a real dispatcher and then answers action 32
// with that dispatcher, as the level screen does. Objects get rectangular
// shapes of `shape_size` at their place; the cursor is `cursor`.
class TestGameCreator : public vantr::game::logic::GameCreator
{
public:
    using GameAction = vantr::game::logic::GameAction;

    std::shared_ptr<vantr::game::logic::Mission> mission() override
    {
        return std::make_shared<vantr::game::logic::Mission>();
    }
    ObjFunc obj_added_func() override
    {
        return [this](std::weak_ptr<vantr::game::logic::Obj> obj) { added.push_back(obj); };
    }
    PointerFunc creator_func_3() override { return {}; }
    ObjFunc obj_removed_func() override
    {
        return [this](std::weak_ptr<vantr::game::logic::Obj> obj) { removed.push_back(obj); };
    }
    PostActionFunc post_action_func() override
    {
        return [this](std::shared_ptr<GameAction> action) { post(*action); };
    }
    CursorPositionFunc cursor_position_func() override
    {
        return [this] { return cursor; };
    }
    ObjShapeFunc obj_shape_func() override
    {
        return [this](vantr::game::logic::MaterialObj* obj) -> std::shared_ptr<vantr::game::logic::Shape> {
            return std::make_shared<TestShape>(*obj, shape_size);
        };
    }
    ImageParamsFunc image_params_func() override
    {
        return [](const std::string&) { return ImageParams{}; };
    }
    PresentationFunc presentation_func() override { return {}; }
    ObjDataFunc dyn_obj_data_func() override
    {
        return [this](const std::string& file, const std::string& path) {
            return dyn_obj_data ? dyn_obj_data(file, path) : std::string();
        };
    }
    ObjDataFunc static_obj_data_func() override { return {}; }
    std::shared_ptr<vantr::game::logic::ObjsDataManager> objs_data_manager() override { return catalogue; }
    vantr::game::logic::CampaignProgressData* campaign_data() override
    {
        // Asked right after the level file loads: a level described in code
        // takes its place then.
        if (on_level_loaded)
            on_level_loaded();
        return with_campaign ? &campaign : nullptr;
    }
    std::string level_name() override { return level; }

    // The level screen's posted-action entry.
    void post(GameAction& action)
    {
        posted.push_back(action.id);
        dispatcher.send(action);
        if (action.id == 32)
            if (auto data = action.data<vantr::game::logic::GameActionData_GamePacketSender>())
                data->game_packet_sender = &dispatcher;
        if (on_post)
            on_post(action);
    }

    // The ids posted since the last call, in order.
    std::vector<int> take_posted() { return std::exchange(posted, {}); }

    vantr::game::logic::GamePacketSender dispatcher;
    std::vector<int> posted;
    // The level screen's own handling of an action, after the re-send.
    std::function<void(GameAction&)> on_post;
    vantr::math::Point2<float> cursor;
    vantr::math::Vector2<float> shape_size{20.0f, 20.0f};
    std::shared_ptr<vantr::game::logic::ObjsDataManager> catalogue =
        std::make_shared<vantr::game::logic::ObjsDataManager>(std::make_shared<vantr::game::logic::ObjsDataManager::Data>());
    TestCampaignProgress campaign;
    bool with_campaign = true;
    std::string level = level_file_in_code();
    std::function<void()> on_level_loaded;
    // The catalogue name a level file's dynamic object gets; none by default.
    ObjDataFunc dyn_obj_data;
    std::vector<std::weak_ptr<vantr::game::logic::Obj>> added;
    std::vector<std::weak_ptr<vantr::game::logic::Obj>> removed;
};

} // namespace logic_test
