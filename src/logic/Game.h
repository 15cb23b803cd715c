#pragma once

#include "logic/DifferencesClicker.h"
#include "logic/ErrorMeter.h"
#include "logic/GameCreator.h"
#include "logic/GamePacketClient.h"
#include "logic/GamePlanes.h"
#include "logic/GameWindows.h"
#include "logic/Inventory.h"
#include "logic/LevelMarking.h"
#include "logic/LevelObjsIndex.h"
#include "logic/PairsClicker.h"
#include "logic/PlayParams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

class DynamicObj;
class MaterialObj;
class Mission;
class Obj;
class ObjsDataManager;
class TasksList;

// The running level: its objects, windows, planes, description, play
// parameters, mission, task list, tips, inventory and bad-click meter. The
// level screen drives it (update, clicks, pause, queries) and hears what
// happens through the actions it posts. Its sources are split by concern:
// set-up and objects, clicks, the per-frame update, save and restore.
class Game
{
public:
    // Where the pseudo-random generator's seed comes from: the
    // high-resolution counter, or the demo's value while a demo records or
    // plays, so that random layouts repeat.
    using SeedSource = std::function<std::uint32_t()>;
    using ObjList = std::vector<std::shared_ptr<Obj>>;
    using MaterialList = std::vector<std::shared_ptr<MaterialObj>>;

    // The low 32 bits of the high-resolution counter.
    static std::uint32_t counter_seed();

    explicit Game(const SeedSource& seed_source = counter_seed);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Set-up: a new level without a stream, a saved one restored from it.
    // A damaged save is refused naming the file, leaving the game cleared.
    void init(GameCreator& creator, io::IStream* stream);
    void clear();

    // Objects.
    void create_level_objs();
    void add_obj(std::shared_ptr<Obj> obj);
    const ObjList& objs() const { return m_objs; }
    std::weak_ptr<DynamicObj> dyn_obj(const std::string& id) const;
    std::weak_ptr<DynamicObj> dyn_obj(int n) const;
    std::shared_ptr<Obj> find(const Obj* obj) const;
    MaterialList materials_of(const std::string& id) const;
    // The last material object of the name; each further match is logged.
    std::shared_ptr<MaterialObj> find_material_obj_by_name(const std::string& name) const;
    void set_edit_mode(int mode);
    int edit_mode() const { return m_edit_mode; }

    // Hands an action to the level screen, which re-sends it on the dispatcher.
    void post_action(const std::shared_ptr<GameAction>& action) const;
    void post_action(int id, std::shared_ptr<GameActionData> data = {}) const;

    void pause() { ++m_pause_count; }
    void resume() { --m_pause_count; }
    bool is_paused() const { return m_pause_count > 0; }
    bool started() const { return m_started; }
    float play_time() const { return m_play_time; }
    int lives() const { return m_lives; }
    int points() const { return m_points; }
    // A level of the campaign starts with what the player carried from the last.
    void set_lives(int lives) { m_lives = lives; }
    void set_points(int points) { m_points = points; }
    const std::shared_ptr<Mission>& mission() const { return m_mission; }
    void set_cursor_kind(int kind) { m_cursor_kind = kind; }
    int cursor_kind() const { return m_cursor_kind; }
    void scroll_planes(float dx) { m_planes.scroll(dx); }

    // The creator's callbacks.
    math::Point2<float> cursor_position() const;
    std::shared_ptr<Shape> obj_shape(MaterialObj* obj) const;
    GameCreator::ImageParams image_params(const std::string& presentation_name) const;
    std::string presentation_of(const std::string& name, const std::string& file, const std::string& key) const;
    std::string dyn_obj_data_of(const std::string& file, const std::string& prefix) const;

    // Campaign data and catalogue.
    CampaignProgressData* campaign_data() const;
    // The progress scored into from now on: the player's state was put back
    // while the level is still on screen.
    void set_campaign_data(CampaignProgressData* data) { m_campaign_data = data; }
    int ghosts_left() const;
    Inventory& inventory() { return m_inventory; }
    const std::shared_ptr<ObjsDataManager>& objs_data_manager() const { return m_objs_data_manager; }

    const GameWindows& windows() const { return m_windows; }
    const GamePlanes& planes() const { return m_planes; }
    LevelMarking& level_marking() { return m_level_marking; }
    const LevelMarking& level_marking() const { return m_level_marking; }
    PlayParams& play_params() { return m_play_params; }
    const LevelObjsIndex& objs_index() const { return *m_objs_index; }
    const std::shared_ptr<TasksList>& tasks_list() const { return m_tasks_list; }
    const ErrorMeter& error_meter() const { return m_error_meter; }
    const PairsClicker& pairs_clicker() const { return m_pairs_clicker; }

    // Clicks and takes.
    void click();
    bool accessible(const MaterialObj* obj) const;
    void before_take(MaterialObj* obj);
    void take(MaterialObj* obj);
    const std::weak_ptr<DynamicObj>& dyn_obj_in_separate_window() const { return m_dyn_obj_in_separate_window; }
    void set_dyn_obj_in_separate_window(std::weak_ptr<DynamicObj> obj);
    void release_dyn_obj_in_separate_window(const DynamicObj* obj);
    int play_mode() const { return m_play_mode; }
    // Whether `obj` is the first live object under the cursor. While the
    // objects update, one search serves every object's test.
    bool topmost_under_cursor(const MaterialObj* obj) const;

    // The frame, tips and fouls.
    void update(float dt);
    float tip_charge() const { return m_tip_charge; }
    void add_tip_charge(float x);
    int tips_used() const { return m_tips_used; }
    // The objects a tip points at; empty when no tip is given.
    MaterialList use_tip();
    int tip_cost() const { return tip_cost(unsigned(m_tips_used)); }
    static int tip_cost(unsigned n);
    void foul();
    void set_tasks_list(std::shared_ptr<TasksList> list);
    void remove_taken();
    void remove_obj(Obj* obj);

    // The game's part of a level save.
    void save(io::OStream& stream);

private:
    void take_callbacks(GameCreator& creator);
    void start_new_level(GameCreator& creator);
    void connect_dispatcher();
    void rebuild_windows_and_planes();
    void create_generated_objs();
    void disable_necessary_action_obj();
    // The task list's necessary-action object; logs "dyn_obj" once per
    // level when it is missing.
    std::shared_ptr<DynamicObj> necessary_action_obj();
    void take_tasks_list(std::shared_ptr<TasksList> list);
    // The object search of the scene modes; whether an object took the click.
    bool click_objs(const math::Point2<float>& point);
    void bad_click();
    void on_records_edited(GameAction& action);
    void restore(io::IStream& stream);
    void read_items(io::IStream& stream);
    // Whether the restored level holds what a level is played with: every
    // plane there, and the objects' window and plane indices within the
    // restored lists.
    bool restored_level_fits() const;
    // A restore that failed: the game cleared, with the windows and planes read.
    void discard_restored();
    void attach_restored_objs();

    std::unique_ptr<LevelObjsIndex> m_objs_index;
    GamePacketClient m_packet_client;
    int m_pause_count = 0;
    bool m_started = false;
    float m_play_time = 0.0f;
    float m_reserved = 0.0f;
    bool m_lose_life = false;
    int m_lives = 0;
    int m_points = 0;
    std::shared_ptr<Mission> m_mission;
    GameCreator::ObjFunc m_obj_added_func;
    GameCreator::PointerFunc m_creator_func_3;
    GameCreator::ObjFunc m_obj_removed_func;
    GameCreator::PostActionFunc m_post_action_func;
    GameCreator::CursorPositionFunc m_cursor_position_func;
    GameCreator::ObjShapeFunc m_obj_shape_func;
    GameCreator::ImageParamsFunc m_image_params_func;
    GameCreator::PresentationFunc m_presentation_func;
    GameCreator::ObjDataFunc m_dyn_obj_data_func;
    GameCreator::ObjDataFunc m_static_obj_data_func;
    GameWindows m_windows;
    GamePlanes m_planes;
    ObjList m_objs;
    LevelMarking m_level_marking;
    PlayParams m_play_params;
    int m_edit_mode = 0;
    CampaignProgressData* m_campaign_data = nullptr;
    Inventory m_inventory;
    float m_tip_charge = 1.0f;
    int m_tips_used = 0;
    std::set<const Obj*> m_taken;
    std::shared_ptr<TasksList> m_tasks_list;
    int m_play_mode = -1;
    std::shared_ptr<ObjsDataManager> m_objs_data_manager;
    PairsClicker m_pairs_clicker;
    DifferencesClicker m_differences_clicker;
    ErrorMeter m_error_meter;
    int m_cursor_kind = 0;
    std::weak_ptr<DynamicObj> m_dyn_obj_in_separate_window;
    bool m_missing_dyn_obj_logged = false;
    // The search under the cursor, made once while the objects update.
    bool m_objs_updating = false;
    mutable std::optional<LevelObjsIndex::ObjList> m_under_cursor;
};

} // namespace vantr::game::logic
