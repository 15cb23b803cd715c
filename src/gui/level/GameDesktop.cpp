/*
 * Holds everything that belongs to one level on the screen and joins the logic's game to its
 * pictures, panel, sounds and menus. The state lives in Impl_, and many methods only pass a call
 * on to one of its members. set_level, or the constructor's level, must come before prepare_game,
 * which empties the scene, restores a save or starts afresh, and ends in
 * on_level_loading_complete, directly or through the loading screen. During play the game reports
 * objects and actions through the on_ methods, while calculate and draw drive each frame.
 */
#include "gui/level/GameDesktop.h"

#include "core/CampaignPlayer.h"
#include "core/Foul.h"
#include "core/LevelLocation.h"
#include "core/ObjsDataReader.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "gui/app/GameAppBase.h"
#include "gui/editor/DesktopEditing.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/app/SimpleGameCreator.h"
#include "gui/level/CursorHideFoul.h"
#include "gui/level/DesktopAutosave.h"
#include "gui/level/DesktopRestart.h"
#include "gui/level/FoulBlot.h"
#include "gui/render/GhostRenderer.h"
#include "gui/level/Interface.h"
#include "gui/level/LevelPlay.h"
#include "gui/level/LevelScreenParts.h"
#include "gui/level/LevelSoundsPlayer.h"
#include "gui/render/Lighting.h"
#include "gui/render/ObjRenderer.h"
#include "gui/level/SceneBox.h"
#include "gui/render/SceneRenderers.h"
#include "gui/level/SceneDrawing.h"
#include "gui/level/TwinCursor.h"
#include "gui/level/Tutor.h"
#include "gui/menus/DamagedFileScreen.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/LevelMarking.h"
#include "logic/MaterialObj.h"
#include "logic/Mission.h"
#include "logic/ObjsDataManager.h"
#include "logic/Person.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/Skin.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

const ConfigValueReadOnly<std::string> g_objects_images_folder("data/@objects_images_folder", "data\\Gui\\Objects");

// The level description's darkening image, "data/gui/images/" + its file
// name; empty when the attribute is missing.
std::string darkening_image(const lumora::XmlAttributesReader& description)
{
    if (!description.exists("level/darkening/@file_name"))
        return {};
    return "data/gui/images/" + description.get("level/darkening/@file_name");
}

// The fouls the level description names; null when it names none.
std::unique_ptr<core::Foul> level_foul(const lumora::XmlAttributesReader& description)
{
    if (!description.exists("level/fouls/@type"))
        return nullptr;
    auto foul = std::make_unique<core::Foul>();
    foul->load(description.get("level/fouls/@type"));
    return foul;
}

// The level's random seed. A demo keeps it, so that a level played back
// lays out and fills its places as it did when it was recorded.
std::uint32_t level_seed()
{
    std::uint32_t seed = logic::Game::counter_seed();
    Vorn::VornAppBase* app = Vorn::gVornAppBase;
    if (app && app->DemoAnswersQuestions()) {
        // The demo deals in text, so the seed goes out as decimal digits and is read back from the
        // same string. A playback can thus replace the fresh seed; text that is no number would
        // give 0.
        std::string text = std::to_string(seed);
        app->DemoAnswerText(text);
        seed = std::uint32_t(std::strtoul(text.c_str(), nullptr, 10));
    }
    return seed;
}

} // namespace

// Members are built in the order they are declared, whatever the order of the initialiser list,
// and destroyed in reverse. While they are built the desktop's own pointer to this structure is
// not yet set, so none of them may call back into the desktop. That is why the panel, lighting,
// tutor, play and editor start as null and are made in the body of the desktop's constructor.
struct GameDesktop::Impl_
{
    Impl_(GameDesktop& desktop, ScreenSystem* screen_system, SessionControllerBase* controller,
          const core::LevelLocation* level_record)
        : desktop(desktop),
          screen_system(screen_system),
          controller(controller),
          session(controller->session()),
          creator(desktop),
          level(level_record ? *level_record : core::LevelLocation()),
          sounds([this] { return game.play_time(); }),
          cursor_hide(screen_system->cursor_manager())
    {
    }

    GameDesktop& desktop;
    ScreenSystem* screen_system;
    SessionControllerBase* controller;
    core::SingleSession* session;
    std::unique_ptr<Interface> interface;
    Callback on_menu;
    Callback on_pause;
    // True from the later part of prepare_game until leave_level.
    bool prepared = false;
    // Given the function and not a number, so drawing the seed is left to the game.
    logic::Game game{level_seed};
    // Play time of the last frame drawn, or the last one set from outside; the distance from it to
    // play_time is the time not yet accounted for.
    float time_stamp = 0.0f;
    SimpleGameCreator creator;
    SceneRenderers renderers;
    Callback on_level_complete;
    Callback on_level_failed;
    Callback on_level_finished;
    std::unique_ptr<Lighting> lighting;
    std::unique_ptr<core::Foul> level_foul; // null: the session's
    core::LevelLocation level;
    bool scene_accepts_clicks = true;
    std::unique_ptr<Tutor> tutor;
    LevelSoundsPlayer sounds;
    // Minus infinity makes the time since the last hit endless until a ghost is first hit, so no
    // check for "hit lately" can pass at the start of play.
    float last_ghost_hit = -std::numeric_limits<float>::infinity();
    ImageCache image_cache;
    CursorHideFoul cursor_hide;
    std::unique_ptr<FoulBlot> blot;
    std::unique_ptr<LevelPlay> play;
    TwinCursor twin_cursor{desktop};
    // Last, so the editor and its places go before the renderers.
    std::unique_ptr<DesktopEditing> editing;

    void on_level_loading_complete();
    // The notices of damaged files not told yet, one after the other.
    void tell_damaged_files();
    // Fills the level's results table with the default rows when it has
    // none; false when it had rows.
    bool add_default_results();
};

GameDesktop::GameDesktop(vantr::lumora::Control& parent, ScreenSystem* screen_system,
                         SessionControllerBase* controller, const core::LevelLocation* level)
    : Control(parent, ""), m(std::make_unique<Impl_>(*this, screen_system, controller, level))
{
    LevelScreenParts& parts = LevelScreenParts::current();
    m->interface = parts.make_interface(*this, *m->session);
    m->lighting = parts.make_lighting(*this);
    m->tutor = parts.make_tutor(controller, *this);
    m->image_cache.set_objs_data_reader(&m->session->objs_data_reader());
    m->blot = std::make_unique<FoulBlot>(this, "menu/game/fouls/FoulBlot");
    m->play = std::make_unique<LevelPlay>(*this);
    m->editing = std::make_unique<DesktopEditing>(*this);
    // The location is already stored by Impl_; the call is needed for the level's description. It
    // comes after the lighting is made, because the darkening image is handed to it.
    if (level)
        set_level(*level);
}

GameDesktop::~GameDesktop()
{
    // A hidden-pointer foul may still be running, and the cursor manager belongs to the screen
    // system, which lives on: without this the pointer could stay faint on the next screen.
    m->screen_system->cursor_manager().set_alpha(255);
    // The save must be written before leave_level, which clears the game it is taken from.
    if (is_level_playable())
        autosave_if_running();
    leave_level();
}

vantr::lumora::ActivationResult GameDesktop::activate(const vantr::lumora::events::Event& event)
{
    return m->play->input().activate(event);
}

vantr::lumora::HandlingResult GameDesktop::handle(const vantr::lumora::events::Event& event)
{
    return m->play->input().handle(event);
}

void GameDesktop::draw(Vorn::Graphics* graphics)
{
    // prepare_game disables the desktop while the loading screen is up, so nothing is drawn until
    // the pictures are ready.
    if (!is_enabled())
        return;
    SceneDrawing(*this).draw_frame(*graphics, m->time_stamp);
    // Moved on only after drawing, so that draw_frame gets the stamp of the frame before and can
    // tell how much time has passed.
    m->time_stamp = play_time();
}

DesktopEditing& GameDesktop::editing()
{
    return *m->editing;
}

logic::Game& GameDesktop::game()
{
    return m->game;
}

core::SingleSession& GameDesktop::session()
{
    return *m->session;
}

core::CampaignPlayer* GameDesktop::player()
{
    core::CampaignPlayer* player = m->session->player().get();
    // A missing player is reported but still returned as null, so callers have to test the result.
    if (!player)
        expect_failed("player");
    return player;
}

Interface* GameDesktop::interface() const
{
    return m->interface.get();
}

Tutor* GameDesktop::tutor() const
{
    return m->tutor.get();
}

const core::LevelLocation& GameDesktop::level() const
{
    return m->level;
}

void GameDesktop::set_level(const core::LevelLocation& level)
{
    m->level = level;
    lumora::XmlAttributesReader description;
    // The description lies beside the level's folder: "levels/attic" is read from
    // "levels/attic.xml". Both settings below are replaced even when it cannot be read, so the
    // fouls of the level before do not stay in force.
    const bool described = description.load(level.folder + ".xml");
    if (m->lighting)
        m->lighting->set_darkening(described ? darkening_image(description) : std::string());
    m->level_foul = described ? level_foul(description) : nullptr;
}

const core::Foul& GameDesktop::foul()
{
    // The level's own foul goes before the one the base class gives for the whole game.
    return m->level_foul ? *m->level_foul : FoulDesktop::foul();
}

ImageCache& GameDesktop::image_cache()
{
    return m->image_cache;
}

ScreenSystem* GameDesktop::screen_system() const
{
    return m->screen_system;
}

SessionControllerBase* GameDesktop::controller() const
{
    return m->controller;
}

SimpleGameCreator& GameDesktop::creator()
{
    return m->creator;
}

math::Point2<int> GameDesktop::cursor_position() const
{
    return m->screen_system->mouse_position();
}

math::Point2<float> GameDesktop::cursor_position_f() const
{
    const math::Point2<int> p = cursor_position();
    return {float(p.x), float(p.y)};
}

math::Box2<int> GameDesktop::scene_box() const
{
    // A desktop at 10, 20 of 800 by 600 has its right edge at 810 and its bottom at 620. The
    // panel's part is then cut off; without a panel the whole desktop is scene.
    const math::Point2<int> at = position();
    const math::Dimensions2<int> size = dimensions();
    const math::Box2<int> desktop(at.x, at.y, at.x + size.width, at.y + size.height);
    if (!m->interface)
        return desktop;
    return cut_panel(desktop, m->interface->panel_rect());
}

void GameDesktop::pause()
{
    m->game.pause();
}

void GameDesktop::resume()
{
    m->game.resume();
}

bool GameDesktop::is_paused() const
{
    return m->game.is_paused();
}

float GameDesktop::play_time() const
{
    return m->game.play_time();
}

// The id decides how much of a level's surroundings exist: without one there is no autosave, no
// loading screen, no start sound and no default results.
bool GameDesktop::has_level_id() const
{
    const char* id = m->level.id.c_str();
    return id && *id;
}

bool GameDesktop::is_level_playable() const
{
    return has_level_id() && m->game.edit_mode() == 0;
}

bool GameDesktop::is_prepared() const
{
    return m->prepared;
}

bool GameDesktop::dyn_obj_window_open() const
{
    // The game holds the object weakly, so the window counts as closed as soon as that object is
    // gone.
    return !m->game.dyn_obj_in_separate_window().expired();
}

bool GameDesktop::scene_accepts_clicks() const
{
    return m->scene_accepts_clicks;
}

void GameDesktop::set_scene_accepts_clicks(bool accepts)
{
    m->scene_accepts_clicks = accepts;
}

void GameDesktop::note_ghost_hit()
{
    m->last_ghost_hit = play_time();
}

float GameDesktop::last_ghost_hit() const
{
    return m->last_ghost_hit;
}

bool GameDesktop::ghost_alive() const
{
    return m->renderers.ghost_alive();
}

Lighting* GameDesktop::lighting() const
{
    return m->lighting.get();
}

void GameDesktop::add_renderer(std::shared_ptr<BasicRenderer> renderer)
{
    m->renderers.add(std::move(renderer));
}

std::shared_ptr<BasicRenderer> GameDesktop::renderer_of(const logic::Obj* obj) const
{
    return m->renderers.renderer_of(obj);
}

std::shared_ptr<BasicRenderer> GameDesktop::renderer_handle(const BasicRenderer* renderer) const
{
    return m->renderers.handle(renderer);
}

const GameDesktop::RendererList& GameDesktop::renderers() const
{
    return m->renderers.list();
}

const GameDesktop::GhostList& GameDesktop::ghosts() const
{
    return m->renderers.ghosts();
}

SceneRenderers& GameDesktop::scene_renderers()
{
    return m->renderers;
}

TwinCursor& GameDesktop::twin_cursor()
{
    return m->twin_cursor;
}

std::shared_ptr<Vorn::MemoryImage> GameDesktop::scene_snapshot()
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(dimensions().width, dimensions().height);
    image->Clear();
    Vorn::Graphics graphics(image.get());
    // Draws the scene alone into an image of the desktop's size. The stamp is read but not moved
    // on, so a snapshot between two frames takes no time away from the next one.
    SceneDrawing(*this).draw_scene(graphics, m->time_stamp, false);
    return image;
}

void GameDesktop::prepare_game()
{
    ProfileScope scope("GameDesktop::Impl_::prepare_game()");
    // Must come before the game is filled: restoring or starting adds objects, and on_obj_added
    // gives each its renderer in this list. Clearing later would lose the new pictures.
    m->renderers.clear();
    m->scene_accepts_clicks = true;
    m->play->reset();
    // The level's object descriptions are read first, since both ways of filling the game below
    // come after them.
    m->session->objs_data_reader().read_level_objs(m->level.folder);
    bool restored = false;
    const bool saved = has_level_id() && m->session->autosave_exists(m->level.id);
    if (saved) {
        // Cleared once before the restore, and again if it fails, so that a half-read save leaves
        // nothing behind for the fresh start.
        m->game.clear();
        restored = DesktopAutosave(*this).restore();
        if (!restored)
            m->game.clear();
        // A level starts from its save once; the developer's F3 restores
        // without using it up.
        m->session->remove_autosave(m->level.id);
    }
    if (!restored) {
        // A play whose save could not be used is lost: its clock and score
        // in the campaign go too, before the new snapshot replaces the one
        // taken as that play began.
        if (saved)
            DesktopRestart(*this).start_level_anew();
        // Taken before the game starts, so that a restart goes back to the campaign as it was when
        // this play began.
        DesktopRestart(*this).save_snapshot();
        m->creator.start_game();
    }
    // The default rows are the table's as the level begins, no play to be
    // taken back: the snapshot just taken keeps them with the results.
    if (m->add_default_results() && !restored)
        DesktopRestart(*this).save_snapshot_results();
    m->editing->on_level_prepared();
    // A restored game may begin well into its play time. Without this the first frame would count
    // everything since the old stamp as one step.
    m->time_stamp = play_time();
    m->prepared = true;
    // A restored play goes on with the blot as the restore left it.
    if (!restored)
        m->blot->reset_starts();
    if (!has_level_id()) {
        m->on_level_loading_complete();
        return;
    }
    // Stops drawing until on_level_loading_complete enables the desktop again. A level without an
    // id has returned above, having no loading screen to wait for.
    disable();
    if (m->interface)
        m->interface->hide_buttons();
    // The screen gets a pointer to the live renderer list and a callback holding this desktop, so
    // the desktop must outlive it. The images are cached while it shows, which spares the level's
    // first frames that work. Renderers of other kinds have no such cache and are passed over.
    auto loading = std::make_shared<LevelLoadingScreen>(
        m->screen_system, &m->renderers.list(), [](BasicRenderer& renderer) {
            if (auto* obj_renderer = dynamic_cast<ObjRenderer*>(&renderer))
                obj_renderer->create_images_cache();
        });
    loading->set_on_finished([this] { m->on_level_loading_complete(); });
    m->controller->push_modal_screen(loading);
}

void GameDesktop::Impl_::on_level_loading_complete()
{
    ProfileScope scope("GameDesktop::Impl_::on_level_loading_complete()");
    // Undoes the disable of prepare_game; for a level without an id it changes nothing that
    // prepare_game set.
    desktop.set_enabled(true);
    if (!desktop.has_level_id()) {
        if (interface)
            interface->hide_buttons();
    } else {
        lumora::play_sound("data//sound//game//start_level");
    }
    ProfileScope sounds_scope("GameDesktop::Impl_::on_level_loading_complete()::level_sounds_player.init");
    // The ambience path is part of the game's marking, so the sounds can be set up only after the
    // game has been filled.
    sounds.init(game.level_marking().ambience_path());
    tell_damaged_files();
}

void GameDesktop::Impl_::tell_damaged_files()
{
    // The level's save found damaged: the player learns why the level
    // starts anew before playing it, the level held meanwhile.
    if (DamagedFileScreen::tell_next(*controller, [this] {
            // Each notice has its own pause and resume. With two damaged files the level is held,
            // released as the first notice closes, and held again at once for the second; when
            // nothing is left to tell, no pause follows and play goes on.
            desktop.resume();
            tell_damaged_files();
        }))
        desktop.pause();
}

bool GameDesktop::Impl_::add_default_results()
{
    // A level opened by name alone (the place editor's) has no results table.
    if (!desktop.has_level_id())
        return false;
    core::ResultsManager& results = session->results_manager();
    // One row is enough to leave the table alone, so the results of real plays are not mixed with
    // defaults. prepare_game calls this before it tests for a restore, so a restored level gets
    // missing rows too.
    if (!results.level_results(level.id, 1).empty())
        return false;
    const logic::LevelMarking& marking = game.level_marking();
    for (int k = 1; k <= 10; ++k) {
        const std::wstring name = lumora::skin()->text("menu/best-results/default/player" + std::to_string(k));
        // The scores rise by a fixed step: with a default of 1000 and a delta of 500, the first
        // player gets 1000 and the tenth 5500.
        const int score = marking.result_default() + (k - 1) * marking.result_default_delta();
        results.add_level_result(
            std::make_shared<core::ScoreLevelResult>(platform::wide_to_ansi(name), level.id.c_str(), score));
    }
    return true;
}

void GameDesktop::calculate()
{
    m->play->calculate();
}

void GameDesktop::leave_level()
{
    // Ends the game but leaves the renderers in their list; the next prepare_game clears them.
    m->game.clear();
    m->prepared = false;
}

void GameDesktop::autosave_if_running()
{
    DesktopAutosave(*this).write_if_running();
}

void GameDesktop::restart_level()
{
    DesktopRestart(*this).restart_level();
}

void GameDesktop::on_game_action(std::shared_ptr<logic::GameAction> action)
{
    // Listeners hear the action before the desktop answers it, so the answers work on the data as
    // the listeners left it. Both get the same action object, whose data may carry a reply back to
    // the logic.
    m->session->packets_sender().send(*action);
    m->play->answers().answer(*action);
}

void GameDesktop::show_tip(const std::vector<std::shared_ptr<logic::MaterialObj>>& objs)
{
    m->play->answers().show_tip(objs);
}

float GameDesktop::time_stamp() const
{
    return m->time_stamp;
}

void GameDesktop::set_time_stamp(float play_time)
{
    m->time_stamp = play_time;
}

LevelPlay& GameDesktop::play()
{
    return *m->play;
}

void GameDesktop::on_screen_deactivated()
{
    m->play->on_screen_deactivated();
    m->cursor_hide.on_screen_deactivated();
}

void GameDesktop::set_on_menu(Callback callback)
{
    if (m->interface)
        m->interface->set_on_menu(callback);
    // Moved only after the panel has had its copy, because the move empties the parameter.
    m->on_menu = std::move(callback);
}

void GameDesktop::set_on_pause(Callback callback)
{
    m->on_pause = std::move(callback);
}

void GameDesktop::set_on_level_complete(Callback callback)
{
    m->on_level_complete = std::move(callback);
}

void GameDesktop::set_on_level_failed(Callback callback)
{
    m->on_level_failed = std::move(callback);
}

void GameDesktop::set_on_level_finished(Callback callback)
{
    m->on_level_finished = std::move(callback);
}

const GameDesktop::Callback& GameDesktop::on_menu() const
{
    return m->on_menu;
}

const GameDesktop::Callback& GameDesktop::on_pause() const
{
    return m->on_pause;
}

const GameDesktop::Callback& GameDesktop::on_level_complete() const
{
    return m->on_level_complete;
}

const GameDesktop::Callback& GameDesktop::on_level_failed() const
{
    return m->on_level_failed;
}

const GameDesktop::Callback& GameDesktop::on_level_finished() const
{
    return m->on_level_finished;
}

std::string GameDesktop::level_path() const
{
    return m->level.folder;
}

void GameDesktop::on_obj_added(std::weak_ptr<logic::Obj> obj)
{
    const std::shared_ptr<logic::Obj> object = obj.lock();
    LevelScreenParts& parts = LevelScreenParts::current();
    std::shared_ptr<BasicRenderer> renderer;
    // An object that has already gone locks to null and fails both casts. Objects that are neither
    // material nor a person get no picture and are not an error.
    if (auto material = std::dynamic_pointer_cast<logic::MaterialObj>(object))
        renderer = parts.obj_renderer(*this, material);
    else if (auto person = std::dynamic_pointer_cast<logic::Person>(object))
        renderer = parts.person_renderer(*this, person);
    if (renderer)
        m->renderers.add(std::move(renderer));
}

void GameDesktop::on_obj_changed(logic::Obj& obj)
{
    // The game passes only a reference, so the weak pointer needed to add the object again is
    // taken from the renderer being removed. An object without a renderer gives an empty one and
    // is left without a picture.
    std::weak_ptr<logic::Obj> kept = m->renderers.remove_of(&obj);
    if (!kept.expired())
        on_obj_added(std::move(kept));
}

void GameDesktop::on_obj_removed(std::weak_ptr<logic::Obj>)
{
}

std::shared_ptr<logic::Shape> GameDesktop::obj_shape_function(logic::MaterialObj* obj)
{
    // The shape belongs to the picture and not to the object, so the object must have its renderer
    // before the logic asks. There is no sensible shape to return otherwise, and the call throws.
    if (auto* renderer = dynamic_cast<ObjRenderer*>(renderer_of(obj).get()))
        return renderer->shape();
    throw_runtime_error(CodePlace{"Gui\\GameDesktop_Game", 0, "vantr::game::gui::GameDesktop::obj_shape_function"},
                        "Can not find Renderer for MaterialObj");
}

logic::GameCreator::ImageParams GameDesktop::image_params(const std::string& presentation_name)
{
    const logic::ObjsDataManager& data = *m->game.objs_data_manager();
    // An unknown presentation is reported and stands in as a 128 by 128 picture anchored at its
    // middle, so the level can still be laid out.
    if (!data.presentation_exists(presentation_name)) {
        expect_failed("game().objs_data_manager().presentation_exists(presentation_name)");
        return {128, 128, 0.5f, 0.5f};
    }
    const std::shared_ptr<Vorn::MemoryImage> image =
        lumora::skin()->image_by_path(g_objects_images_folder.value() + "/" + presentation_name);
    // The anchor is stored in pixels but returned as a share of the picture: 32, 96 in a picture
    // of 64 by 128 gives 0.5 and 0.75. Testing the size first avoids a division by zero.
    const math::Point2<float> anchor = data.presentation_data(presentation_name)->junction_point;
    const float width = image ? float(image->GetWidth()) : 0.0f;
    const float height = image ? float(image->GetHeight()) : 0.0f;
    // A missing picture has no size to measure the anchor by: its middle.
    return {width, height, width > 0.0f ? anchor.x / width : 0.5f, height > 0.0f ? anchor.y / height : 0.5f};
}

std::string GameDesktop::load_presentation_data(const std::string& obj_name, const std::string& file,
                                                const std::string& key)
{
    // This loader and the two below work alike: the file is parsed into a local document and the
    // session's reader takes the data from it under the key. An empty result is returned when the
    // file cannot be loaded.
    core::ObjsDataReader::Xml xml;
    if (!xml.load(file))
        return {};
    return m->session->objs_data_reader().add_state_presentation(obj_name, xml, key);
}

std::string GameDesktop::load_dyn_obj_data(const std::string& file, const std::string& key)
{
    core::ObjsDataReader::Xml xml;
    if (!xml.load(file))
        return {};
    return m->session->objs_data_reader().read_dynamic_obj(xml, key);
}

std::string GameDesktop::load_static_obj_data(const std::string& file, const std::string& key)
{
    core::ObjsDataReader::Xml xml;
    if (!xml.load(file))
        return {};
    return m->session->objs_data_reader().read_static_obj(xml, key);
}

std::shared_ptr<Ghost> GameDesktop::take_ghost()
{
    // Null without a panel as well as with an empty meter; the ghost foul then adds nothing to the
    // scene.
    return m->interface ? m->interface->take_ghost() : nullptr;
}

void GameDesktop::add_ghost_renderer(std::shared_ptr<Ghost> ghost)
{
    // The ghost is handed on to its renderer, which carries it from here on. When the screen parts
    // make none, nothing is added.
    if (auto renderer = LevelScreenParts::current().ghost_renderer(*this, std::move(ghost)))
        m->renderers.add(std::move(renderer));
}

FoulBlot& GameDesktop::blot()
{
    return *m->blot;
}

CursorHideFoul& GameDesktop::cursor_hide()
{
    return m->cursor_hide;
}

LevelSoundsPlayer& GameDesktop::level_sounds_player()
{
    return m->sounds;
}

} // namespace vantr::game::gui
