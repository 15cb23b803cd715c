#pragma once

#include "LogicStreamKit.h"
#include "TestGameCreator.h"
#include "TestGenerator.h"

#include "logic/Game.h"
#include "logic/LevelMarking.h"
#include "logic/ObjsDataManager.h"
#include "logic/StaticObjData.h"
#include "logic/TasksListTitles.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace logic_test {

// A level built in code and run by a game with the test creator: one level
// window over the 1024 by 768 screen and one plane of the same size, unless
// a test gives others. Static objects are added to the catalogue and placed
// by the level's generation; `tasks` is the task list it hands over, by
// default `titles`, whose titles are all on show.
class TestLevel
{
public:
    using MaterialObj = vantr::game::logic::MaterialObj;

    TestLevel()
    {
        vantr::lumora::app_config().load_values();
        marking.windows() = {{0, 0, 1024, 768}};
        marking.planes() = {{1024, 768}};
        marking.play_params() = {vantr::game::logic::PlayParams{}};
    }

    // A static object of its own presentation at `point` of plane 0 in window
    // `window`, drawn at `level`.
    void place(const std::string& name, const vantr::math::Point2<float>& point, int level = 1, int window = 0,
               bool item = false)
    {
        auto record = std::make_shared<vantr::game::logic::StaticObjData>();
        record->set_name_and_presentation(name, name);
        record->item = item;
        record->states = {{name, {}}};
        creator.catalogue->data()->objs[name] = record;
        auto presentation = std::make_shared<vantr::game::logic::PresentationData>();
        presentation->title_key = name;
        presentations.push_back(presentation);
        creator.catalogue->data()->presentations[name] = presentation;
        const vantr::game::logic::PlacePosition position(window, 0, point, level, true);
        placed.push_back({name, "", {}, {position}, "", false, 0});
    }

    // Starts a new run of the level: `marking` is its description, and its
    // play parameters without generator place `placed` and hand over `tasks`.
    void start()
    {
        if (tasks == titles)
            titles->set_output_group_size(int(titles->size()));
        for (vantr::game::logic::PlayParams& params : marking.play_params())
            if (!params.necessary_objects)
                params.necessary_objects =
                    std::make_shared<TestGenerator>([this](vantr::game::logic::GeneratedObjs& result) {
                        result.objs = placed;
                        result.tasks_list = tasks;
                    });
        creator.on_level_loaded = [this] { game.level_marking() = marking; };
        game.init(creator, nullptr);
        game.update(0.0f);  // the index holds the objects
    }

    // The level's material object of the name.
    std::shared_ptr<MaterialObj> obj(const std::string& name) const { return game.find_material_obj_by_name(name); }

    // Clicks at the point; the ids posted meanwhile.
    std::vector<int> click_at(const vantr::math::Point2<float>& point)
    {
        creator.take_posted();
        creator.cursor = point;
        game.click();
        return creator.take_posted();
    }

    // Saves the game and restores the save into `restored`, set up by
    // `restored_creator` with this level's catalogue.
    void save_and_restore(vantr::game::logic::Game& restored, TestGameCreator& restored_creator)
    {
        std::stringbuf buffer;
        vantr::io::OStream out(&buffer);
        game.save(out);
        ASSERT_TRUE(out);
        restored_creator.catalogue = creator.catalogue;
        restored_creator.on_level_loaded = [this, &restored] { restored.level_marking() = marking; };
        std::stringbuf saved(buffer.str());
        vantr::io::IStream in(&saved);
        restored.init(restored_creator, &in);
    }

    std::vector<int> update(float dt)
    {
        creator.take_posted();
        game.update(dt);
        return creator.take_posted();
    }

    TestGameCreator creator;
    vantr::game::logic::Game game;
    vantr::game::logic::LevelMarking marking;
    std::vector<vantr::game::logic::ObjCreationData> placed;
    std::vector<std::shared_ptr<vantr::game::logic::PresentationData>> presentations;
    std::shared_ptr<vantr::game::logic::TasksListTitles> titles =
        std::make_shared<vantr::game::logic::TasksListTitles>();
    std::shared_ptr<vantr::game::logic::TasksList> tasks = titles;
};

// The list read back with another kind, as a damaged or newer stream may
// give it: the kind is the base part's last field, before the element count
// of an empty titles list.
inline std::shared_ptr<vantr::game::logic::TasksList> titles_of_kind(int type)
{
    auto list = std::make_shared<vantr::game::logic::TasksListTitles>();
    std::string bytes = written(*list);
    const std::int32_t kind = type;
    bytes.replace(bytes.size() - 8, 4, reinterpret_cast<const char*>(&kind), 4);
    EXPECT_TRUE(read_all(bytes, *list));
    return list;
}

} // namespace logic_test
