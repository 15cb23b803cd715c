#pragma once

#include "gui/app/CreatorDesktop.h"
#include "gui/level/FoulDesktop.h"
#include "lumora/gui/Control.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game::core {
struct LevelLocation;
}

namespace vantr::game::gui {

class BasicGameRenderer;
class BasicRenderer;
class DesktopEditing;
class GhostRenderer;
class Interface;
class Lighting;
class LevelPlay;
class LevelSoundsPlayer;
class SceneRenderers;
class SessionControllerBase;
class SimpleGameCreator;
class Tutor;
class TwinCursor;

// The control through which everything reaches a running level: it owns
// the level logic and its creator, the scene's renderers, the panel, the
// tutor, the lighting layer, the fouls, the ambience and the level's
// images. It prepares the level (restored from its automatic save or
// started afresh), steps it every tick, draws it, turns input into calls
// of the logic and answers the logic's game actions.
class GameDesktop : public vantr::lumora::Control, public CreatorDesktop, public FoulDesktop
{
public:
    using Callback = std::function<void()>;
    using RendererList = std::list<std::shared_ptr<BasicRenderer>>;
    using GhostList = std::list<std::weak_ptr<GhostRenderer>>;

    // `level` is copied; null for the place editor's empty level.
    GameDesktop(vantr::lumora::Control& parent, ScreenSystem* screen_system, SessionControllerBase* controller,
                const core::LevelLocation* level);
    // Autosaves a running playable level first.
    ~GameDesktop() override;
    GameDesktop(const GameDesktop&) = delete;
    GameDesktop& operator=(const GameDesktop&) = delete;

    // The control's part.
    vantr::lumora::ActivationResult activate(const vantr::lumora::events::Event& event) override;
    vantr::lumora::HandlingResult handle(const vantr::lumora::events::Event& event) override;
    // Nothing while the desktop is disabled.
    void draw(Vorn::Graphics* graphics) override;

    // Accessors.
    logic::Game& game() override;
    core::SingleSession& session() override;
    // The logged-in player's campaign state; null (logged) without one.
    core::CampaignPlayer* player() override;
    // Null while the game has no panel.
    Interface* interface() const;
    // Null while the game has no tutor.
    Tutor* tutor() const;
    const core::LevelLocation& level() const;
    // A level record read back from the automatic save; its darkening image
    // is loaded.
    void set_level(const core::LevelLocation& level);
    ImageCache& image_cache() override;
    ScreenSystem* screen_system() const override;
    SessionControllerBase* controller() const;
    SimpleGameCreator& creator();
    math::Point2<int> cursor_position() const override;
    math::Point2<float> cursor_position_f() const override;
    // The desktop without the panel's background at (0, 0).
    math::Box2<int> scene_box() const override;
    void pause();
    void resume();
    bool is_paused() const;
    float play_time() const override;
    // A playable level, not the place editor's empty one.
    bool has_level_id() const;
    bool is_level_playable() const;
    bool is_prepared() const;
    bool dyn_obj_window_open() const;
    bool scene_accepts_clicks() const;
    void set_scene_accepts_clicks(bool accepts) override;
    void note_ghost_hit();
    float last_ghost_hit() const;
    bool ghost_alive() const;
    // Null while the game has no lighting layer.
    Lighting* lighting() const;

    // The scene's renderers.
    void add_renderer(std::shared_ptr<BasicRenderer> renderer);
    std::shared_ptr<BasicRenderer> renderer_of(const logic::Obj* obj) const;
    std::shared_ptr<BasicRenderer> renderer_handle(const BasicRenderer* renderer) const;
    const RendererList& renderers() const;
    const GhostList& ghosts() const;
    SceneRenderers& scene_renderers();
    // The pointer's twin in a level of differences.
    TwinCursor& twin_cursor();
    // The scene without the panel, at the desktop's size.
    std::shared_ptr<Vorn::MemoryImage> scene_snapshot();

    // The level's course.
    void prepare_game();
    void calculate();
    void leave_level();
    void autosave_if_running();
    void restart_level();
    void on_game_action(std::shared_ptr<logic::GameAction> action) override;
    // Highlights the objects of a used tip and scrolls towards them.
    void show_tip(const std::vector<std::shared_ptr<logic::MaterialObj>>& objs);
    // The play time of the last full frame (action 0 moves it too).
    float time_stamp() const;
    void set_time_stamp(float play_time);
    // The frame step, input and game-action answers.
    LevelPlay& play();
    // The cursor is given back and shown, fully opaque.
    void on_screen_deactivated();

    void set_on_menu(Callback callback);
    void set_on_pause(Callback callback);
    void set_on_level_complete(Callback callback);
    void set_on_level_failed(Callback callback);
    void set_on_level_finished(Callback callback);
    const Callback& on_menu() const;
    const Callback& on_pause() const;
    const Callback& on_level_complete() const;
    const Callback& on_level_failed() const;
    const Callback& on_level_finished() const;

    // What the creator binds into the logic.
    std::string level_path() const override;
    void on_obj_added(std::weak_ptr<logic::Obj> obj) override;
    void on_obj_changed(logic::Obj& obj) override;
    void on_obj_removed(std::weak_ptr<logic::Obj> obj) override;
    std::shared_ptr<logic::Shape> obj_shape_function(logic::MaterialObj* obj) override;
    logic::GameCreator::ImageParams image_params(const std::string& presentation_name) override;
    std::string load_presentation_data(const std::string& obj_name, const std::string& file,
                                       const std::string& key) override;
    std::string load_dyn_obj_data(const std::string& file, const std::string& key) override;
    std::string load_static_obj_data(const std::string& file, const std::string& key) override;

    // The fouls' part. A level's description may name fouls of its own
    // ("level/fouls/@type", as the common skin names the game's).
    const core::Foul& foul() override;
    std::shared_ptr<Ghost> take_ghost() override;
    void add_ghost_renderer(std::shared_ptr<Ghost> ghost) override;
    FoulBlot& blot() override;
    CursorHideFoul& cursor_hide() override;

    // The ambience of the level.
    LevelSoundsPlayer& level_sounds_player();
    // The developer's place editing.
    DesktopEditing& editing();

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace vantr::game::gui
