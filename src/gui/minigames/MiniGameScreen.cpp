/*
 * Hosts one mini-game on a screen: it builds the game the catalogue describes, passes input to it,
 * ticks and draws it, and reports how it ended. The screen class is a thin shell whose state lives
 * in Impl_. Construction wires the input and buttons first, then builds the game, and adds the
 * tutor last. After that on_calculate() drives step(), which settles the pause, updates the game,
 * and looks for completion before it serves the cursor, tutor and side panels. Completion and the
 * close button both end in screen pops, with their callback run before the pop takes effect, while
 * on_popped() reports the leaving.
 */
#include "gui/minigames/MiniGameScreen.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "minigames/common/FroblinHostView.h"
#include "minigames/common/GearsDeveloperKeys.h"
#include "gui/app/ImageHelpers.h"
#include "gui/minigames/MiniGameCatalogue.h"
#include "gui/minigames/MiniGameTypeTable.h"
#include "minigames/common/PickLockPanelGame.h"
#include "gui/minigames/PickLockScreen.h"
#include "minigames/common/RadioPanelGame.h"
#include "gui/minigames/RadioScreen.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "minigames/common/TestableMiniGame.h"
#include "gui/minigames/WalkEditor.h"
#include "minigames/common/WalkHostGame.h"
#include "gui/level/Tutor.h"
#include "gui/menus/InputControl.h"
#include "gui/menus/FroblinNeedShuffleScreen.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "logic/ApproachMover.h"
#include "logic/GameAction.h"
#include "logic/GamePacketClient.h"
#include "logic/GamePacketSender.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/ImageCheckButton.h"
#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/MiniGameBase.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

namespace vantr::game::gui {

namespace {

// Opens the developer keys in on_key(); of the keys handled there, only space and the profiler
// half of P work without it.
const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
// When set, a solved game does not bring up the completion notice by itself; the C key still can
// while cheating is on.
const lumora::ConfigValueReadOnly<bool> g_disable_auto_complete("debug/@disable_auto_mission_complete", false);

const char* const kCloseButtonPath = "menu/game/interface/close_dyn_obj";

// Windows virtual-key numbers: a letter key equals its capital in ASCII, so 0x43 is C, while 0x73
// is F4 and not a small s.
constexpr int kKeySpace = 0x20;
constexpr int kKeyC = 0x43;
constexpr int kKeyE = 0x45;
constexpr int kKeyG = 0x47;
constexpr int kKeyP = 0x50;
constexpr int kKeyS = 0x53;
constexpr int kKeyF4 = 0x73;

// The cursor a game's request selects: the jigsaw's own kind 3 is the
// application's cursor 6, the rest are the framework cursors' numbers.
int cursor_for(const std::string& type, int kind)
{
    if (type == "puzzle" && kind == 3)
        return 6;
    return CursorManager::type_of_framework_cursor(kind);
}

// The input control joins the root first, behind every button, so that a
// click a button takes never reaches the game.
lumora::Control& behind_buttons(InputControl& input, lumora::Control& root)
{
    input.attach(root);
    return root;
}

void call(const std::function<void()>& callback)
{
    // The callbacks are optional, and calling an empty std::function would throw.
    if (callback)
        callback();
}

} // namespace

// Everything the screen owns for its game. It keeps plain references to the screen, the screen
// system and the session, so all three must outlive it, and the lambdas it hands out capture its
// address, so it must not be moved.
struct MiniGameScreen::Impl_
{
    MiniGameScreen& screen;
    ScreenSystem& system;
    core::SingleSession& session;
    // Built from the session, so it has to stay declared after it: members are initialised in
    // declaration order.
    logic::GamePacketClient packet_client;
    std::shared_ptr<Vorn::MemoryImage> background;
    std::shared_ptr<Vorn::MemoryImage> progress_image;
    std::shared_ptr<Vorn::MemoryImage> progress_patch;
    std::shared_ptr<Vorn::MemoryImage> frame_image;
    // Must stay declared before the buttons. The initialiser of close_button already attaches this
    // control to the root, which needs it constructed by then.
    InputControl input_control;
    lumora::ImageTextPushButton close_button;
    lumora::ImageSpot progress_spot;
    // Share of the froblin bar that is filled, from 0 to 1. Only the froblin steps write it, so it
    // stays 0 for other types and draw() then leaves the bar out.
    float progress = 0;
    logic::ApproachMover progress_mover;
    // Where the full bar stands; step_froblin() measures the sliding x from here.
    math::Point2<int> progress_position;
    std::string completion_text_key;
    lumora::ImageTextPushButton test_button;
    lumora::ImageCheckButton test_check_button;
    // Null until build_game() runs. The input callbacks are set before that and look the game up
    // only when they fire.
    std::unique_ptr<lumora::MiniGameBase> game;
    // Filled in by the screen's constructor after this object is complete; step() uses it
    // unchecked, so no tick may come earlier.
    std::unique_ptr<Tutor> tutor;
    // Made by the first F4 press in a walk game with cheating on, then kept and stepped every
    // tick.
    std::shared_ptr<WalkEditor> walk_editor;
    std::shared_ptr<RadioScreen> radio_panel;
    std::shared_ptr<PickLockScreen> pick_lock_panel;
    std::string type;
    std::function<void()> on_complete;
    std::function<void()> on_close;
    std::function<void()> on_leave;
    // The kind the game last asked for, before cursor_for() maps it. The -1 matches no kind set so
    // far, so the first tick sets a cursor even for kind 0.
    int last_cursor = -1;
    // Set once and never cleared, so the notice and its action go out a single time.
    bool completion_shown = false;

    Impl_(MiniGameScreen& owner, ScreenSystem& screen_system, const std::string& type_key, const std::string& id);
    // The game goes first, while the packet client and the rest that its context callbacks reach
    // are still alive. Left to member order, the tutor and the panels would be destroyed before
    // it.
    ~Impl_() { game.reset(); }

    void build_game(const std::string& id);
    void prepare_progress_bar();
    void step();
    void follow_focus();
    void count_play_time(float dt) const;
    void step_froblin(float dt);
    void select_cursor();
    void draw(Vorn::Graphics& graphics);
    void on_key(int key);
    void show_completion();
    void completion_closed();
    void close();
    void pause_with_screen();
    void send(int action) const;
    void test();
    void test_check();
    template <class T>
    T* game_as() const
    {
        // Gives null when the game does not implement T, so callers test the result instead of
        // relying on the type key alone.
        return dynamic_cast<T*>(game.get());
    }
};

MiniGameScreen::Impl_::Impl_(MiniGameScreen& owner, ScreenSystem& screen_system, const std::string& type_key,
                             const std::string& id)
    : screen(owner),
      system(screen_system),
      session(*screen_system.session_controller()->session()),
      packet_client(&session.packets_sender()),
      close_button(behind_buttons(input_control, owner.control()), kCloseButtonPath),
      test_button(owner.control(), owner.skin_path() + "/test_button"),
      test_check_button(owner.control(), owner.skin_path() + "/test_check_button"),
      type(type_key)
{
    input_control.set_on_key([this](int key) { on_key(key); });
    // Turns a MiniGameBase member function into a callback that calls it on the current game. A
    // complete game gets no more presses or releases; a paused one still does, as only completion
    // is checked.
    auto to_game = [this](void (lumora::MiniGameBase::*button)()) {
        return [this, button] {
            if (!game->is_complete())
                (game.get()->*button)();
        };
    };
    input_control.set_on_select_press(to_game(&lumora::MiniGameBase::on_select_press));
    input_control.set_on_select_release(to_game(&lumora::MiniGameBase::on_select_release));
    input_control.set_on_context_press(to_game(&lumora::MiniGameBase::on_context_press));
    input_control.set_on_context_release(to_game(&lumora::MiniGameBase::on_context_release));

    lumora::Skin& skin = *lumora::skin();
    const std::string background_file = skin.string(owner.skin_path(), "background");
    // Without a configured file the background stays null and draw() skips it.
    if (!background_file.empty())
        background = skin.image_by_path(background_file, true);
    progress_image = skin.image_by_path("data\\Gui\\MiniGames\\progress", true);
    progress_patch = skin.image_by_path("data\\Gui\\MiniGames\\progress_patch", true);
    frame_image = skin.image_by_path("data//gui//backgrounds//dyn_obj_frame", true);

    // The close button's offset is measured from the top-right corner.
    const math::Point2<int> offset = skin.offset(kCloseButtonPath);
    // On a control 1024 wide, an offset of 10 and a button 40 wide give x = 1024 - 10 - 40 = 974.
    close_button.set_position({owner.control().dimensions().width - offset.x - close_button.dimensions().width,
                               offset.y});
    close_button.set_callback([this] { close(); });
    test_button.set_callback([this] { test(); });
    test_check_button.set_callback([this] { test_check(); });

    // Needs type and the buttons' root in place, and must precede set_input(), which already calls
    // the game.
    build_game(id);
    game->set_input(&system.input());
    completion_text_key = type == "puzzle" ? "menu/ObjectComplete" : "menu/LockOpen";
}

void MiniGameScreen::Impl_::build_game(const std::string& id)
{
    const std::string path = minigame_catalogue_path();
    lumora::XmlAttributesReader catalogue;
    // Throws when the catalogue is missing or damaged; the exception leaves the constructor, so no
    // half-built screen remains. The reader is local and ends with this function.
    load_minigame_catalogue(catalogue, path);
    auto send_through_client = [this](int action) {
        logic::GameAction packet(action);
        packet_client.send(packet);
    };
    // Designated initialisers must follow the order of the context's fields. The cursor is given
    // relative to the screen's control: a mouse at (300, 200) over a control at (100, 50) reads as
    // (200, 150). A pick-lock hint of 0 is sent as action 46 and any other as 47.
    const MiniGameContext context{
        .catalogue = catalogue,
        .catalogue_path = path,
        .id = id,
        .screen = &screen,
        .skin_path = screen.skin_path(),
        .cursor = [this] { return system.mouse_position() - screen.control().position(); },
        .send_action = [this](int action) { send(action); },
        // The pick-lock game's hints and warnings go through the host's own
        // client; a warning about rotation is action 49, about pushing 48.
        .pick_lock_hint = [send_through_client](int action) { send_through_client(action == 0 ? 46 : 47); },
        .pick_lock_warning = [send_through_client](int action) { send_through_client(action == 0 ? 49 : 48); },
        .cursor_shown = [this] { return system.cursor_manager().os_cursor_visible(); },
        .show_cursor =
            [this](bool shown) {
                if (shown)
                    system.cursor_manager().show_os_cursor();
                else
                    system.cursor_manager().hide_os_cursor();
            },
    };
    game = build_minigame(type, context);
    if (type == "froblin")
        prepare_progress_bar();
    // The panel is made only if the key says radio and the game offers the interface; otherwise
    // the pointer stays null, which step() and draw() check for.
    if (auto* radio = type == "radio" ? game_as<RadioPanelGame>() : nullptr)
        radio_panel = std::make_shared<RadioScreen>(screen.control(), *radio, screen.skin_path());
    if (auto* pick_lock = type == "pick_lock" ? game_as<PickLockPanelGame>() : nullptr)
        pick_lock_panel = std::make_shared<PickLockScreen>(screen.control(), *pick_lock, screen.skin_path());
}

void MiniGameScreen::Impl_::prepare_progress_bar()
{
    // The position comes from the common skin, the speeds below from the current one, both under
    // the same path.
    const std::string path = screen.skin_path() + "/progress";
    progress_position = lumora::common_skin()->position(path);
    progress_spot.set_image(progress_image.get());
    progress_spot.set_dimensions(progress_spot.size());
    // An empty bar starts one full width left of its final x, matching what step_froblin()
    // computes for progress 0.
    progress_spot.set_position(
        {progress_position.x - progress_spot.size().width, progress_position.y - progress_spot.size().height});
    progress = 0;
    lumora::Skin& skin = *lumora::skin();
    progress_mover.start(0, skin.float_value(path, "speed_max"), skin.float_value(path, "accel"),
                         skin.float_value(path, "back_accel_path"));
}

void MiniGameScreen::Impl_::step()
{
    // Runs before the update so that a game just covered is paused before its tick. A complete
    // game is left alone: it is neither paused nor resumed here.
    if (!game->is_complete())
        follow_focus();
    const float dt = static_cast<float>(system.tick_ms()) / 1000.0f;
    // Called on a paused game too; holding still during a pause is left to the game itself.
    game->update(dt);
    count_play_time(dt);
    // The notice waits until this screen is on top, and for froblin also until the bar has slid to
    // exactly 1. The bar moves further down in this function, so a bar filled in this tick brings
    // the notice in the next one at the earliest.
    if (game->is_complete() && !g_disable_auto_complete.value() && screen.is_top() &&
        (type != "froblin" || progress == 1.0f))
        show_completion();
    if (type == "froblin")
        step_froblin(dt);
    select_cursor();
    // Lessons stand still while the game is paused and end once it is solved.
    if (!game->is_complete() && !game->is_paused())
        tutor->update();
    if (walk_editor)
        walk_editor->step();
    if (radio_panel)
        radio_panel->step();
    if (pick_lock_panel)
        pick_lock_panel->step(dt);
    // The game moves every tick: its frame is drawn anew like the level's.
    screen.control().invalidate();
}

// Covered by another screen or out of focus, the game waits.
void MiniGameScreen::Impl_::follow_focus()
{
    // Checked first, with a return, so that the lines below cannot resume the game while the
    // application is inactive. The pause test keeps a second pause screen from being pushed on
    // each tick.
    if (!system.app_active()) {
        if (!game->is_paused())
            pause_with_screen();
        return;
    }
    if (!screen.is_top() && !game->is_paused())
        game->pause();
    else if (screen.is_top() && game->is_paused())
        game->resume();
}

// Every tick the screen is there counts, the game paused or not.
void MiniGameScreen::Impl_::count_play_time(float dt) const
{
    const auto player = session.player();
    if (player && player->progress())
        player->progress()->add_time(dt);
}

void MiniGameScreen::Impl_::step_froblin(float dt)
{
    auto* froblin = game_as<FroblinHostView>();
    if (!froblin)
        return;
    // Pausing the game below makes this condition false on the next tick, so one dead end asks one
    // question. Closing it shuffles the board before the game resumes.
    if (!game->is_paused() && froblin->no_move_left() && screen.is_top()) {
        auto question = std::make_shared<FroblinNeedShuffleScreen>(&system);
        question->set_notify([this, froblin] {
            froblin->shuffle();
            game->resume();
        });
        screen.session_controller()->push_modal_screen(question);
        game->pause();
    }
    // With nothing to consume the bar aims at full, which also avoids a division by zero.
    // Otherwise 30 of 40 aims at 0.75, and 50 of 40 is capped at 1. The mover then eases the shown
    // progress towards that aim.
    const unsigned int needed = froblin->num_consume_for_complete();
    const float real = needed == 0 ? 1.0f
                                   : std::min(1.0f, static_cast<float>(froblin->consumed_count()) /
                                                        static_cast<float>(needed));
    progress = progress_mover.step(dt, progress, real);
    const int width = progress_spot.dimensions().width;
    // The unfilled share is pushed out to the left: with a width of 200, progress 0.25 puts the
    // bar 150 pixels left of its final x, and progress 1 puts it there exactly.
    progress_spot.set_position(
        {progress_position.x - static_cast<int>((1.0f - progress) * static_cast<float>(width)), progress_position.y});
}

void MiniGameScreen::Impl_::select_cursor()
{
    // A complete game is asked for no cursor any more: the game's own
    // pointer comes back, else the last one it asked for would stay (the
    // dragging one of the gear whose drop closed the chain).
    const int kind = game->is_complete() ? 0 : game->cursor();
    // The cursor manager is told only of changes, not on every tick.
    if (kind == last_cursor)
        return;
    last_cursor = kind;
    system.cursor_manager().set_cursor(cursor_for(type, kind));
}

void MiniGameScreen::Impl_::draw(Vorn::Graphics& graphics)
{
    if (background)
        graphics.DrawImage(*background, 0, 0);
    game->draw(&graphics);
    // Layers go from back to front: the patch covers part of the bar's layer, and the frame
    // corners come last, over the game and the radio panel.
    if (progress != 0) {
        progress_spot.draw(&graphics);
        if (progress_patch)
            graphics.DrawImage(*progress_patch, 0, 0);
    }
    if (radio_panel)
        radio_panel->draw(graphics);
    if (frame_image) {
        const auto size = screen.control().dimensions();
        draw_image_corners(graphics, *frame_image, Vorn::Rect(0, 0, size.width, size.height));
    }
}

void MiniGameScreen::Impl_::on_key(int key)
{
    // Null for other game types, so the pointer tests below double as type tests.
    auto* gears = type == "gears" ? game_as<GearsDeveloperKeys>() : nullptr;
    auto* walk = type == "walk" ? game_as<WalkHostGame>() : nullptr;
    switch (key) {
    case kKeySpace:
        // A second press during a pause does nothing, so pause screens do not pile up.
        if (!game->is_complete() && !game->is_paused())
            pause_with_screen();
        break;
    case kKeyC:
        if (g_cheating.value())
            show_completion();
        break;
    case kKeyE:
        if (g_cheating.value() && gears)
            gears->set_mode(1);
        if (g_cheating.value() && walk)
            walk->toggle_editor_mode();
        break;
    case kKeyG:
        if (g_cheating.value() && gears)
            gears->toggle_outlines();
        break;
    case kKeyP:
        // The profile is dumped and reset with or without cheating; only the gears mode below
        // depends on it.
        profile_dump(1.0f);
        profile_reset();
        if (g_cheating.value() && gears)
            gears->set_mode(0);
        break;
    case kKeyS:
        if (g_cheating.value() && gears)
            gears->save_points("gears_points.xml");
        if (g_cheating.value() && walk) {
            walk->save_obstacles();
            walk->save_enemies_and_hero();
        }
        break;
    case kKeyF4:
        if (g_cheating.value() && walk) {
            // The editor is created once, but each press flips the game between mode 0 and mode 1.
            if (!walk_editor)
                walk_editor = std::make_shared<WalkEditor>(screen.control(), *walk);
            walk->set_mode(walk->mode() == 0 ? 1 : 0);
        }
        break;
    default:
        break;
    }
}

void MiniGameScreen::Impl_::show_completion()
{
    if (completion_shown)
        return;
    // Set before anything is pushed or sent, so later ticks and the C key return above.
    completion_shown = true;
    send(18);
    MiniGameCompleteScreen* notice =
        screen.session_controller()->mini_game_complete_screen([this] { completion_closed(); });
    notice->set_text_keys(completion_text_key);
    system.push_modal_screen(notice);
    lumora::play_sound("data//sound//game//mini_game_complete");
}

// The pops take effect on the next step, so on complete runs before them.
void MiniGameScreen::Impl_::completion_closed()
{
    // One pop for the notice and one for this screen beneath it.
    system.pop_screen();
    system.pop_screen();
    call(on_complete);
}

void MiniGameScreen::Impl_::close()
{
    // Runs before the pop is requested, so the callback still finds this screen in place.
    // Completion is not reported on this path.
    call(on_close);
    system.pop_screen();
}

// The caller's pause (or the one this makes) lasts until the pause screen
// is closed; regaining the focus alone does not end it.
void MiniGameScreen::Impl_::pause_with_screen()
{
    // Safe to repeat from the caller's view: the notify below resumes the game once, when the
    // pause screen closes.
    game->pause();
    GamePauseScreen* pause = screen.session_controller()->game_pause_screen();
    pause->set_notify([this] { game->resume(); });
    system.push_modal_screen(pause);
}

void MiniGameScreen::Impl_::send(int action) const
{
    // Goes straight to the session's sender, unlike the pick-lock messages, which pass through
    // packet_client.
    logic::GameAction packet(action);
    session.packets_sender().send(packet);
}

void MiniGameScreen::Impl_::test()
{
    // Other types may implement the interface as well, but only these two are checked by this
    // button.
    if (type != "associations" && type != "combination_lock")
        return;
    if (auto* game_with_check = game_as<TestableMiniGame>())
        game_with_check->check();
}

// The tutor's pipe-test lesson follows a switch of the test while the game
// is still to be solved: once complete, the notice covers the lesson.
void MiniGameScreen::Impl_::test_check()
{
    auto* testable = type == "pipe_move" ? game_as<TestableMiniGame>() : nullptr;
    if (!testable)
        return;
    // The switch reaches the game even after completion; only the lesson's action is held back
    // then.
    testable->set_testing(test_check_button.is_checked());
    if (!game->is_complete())
        send(45);
}

MiniGameScreen::MiniGameScreen(ScreenSystem* system, const std::string& skin_path, const std::string& type,
                               const std::string& id)
    : BasicScreen(system, skin_path)
{
    // m_impl is still null while Impl_ is being built, so code that receives the screen during
    // build_game() must not call accessors such as mini_game(). The control and skin path are
    // usable, as the base class is already constructed.
    m_impl = std::make_unique<Impl_>(*this, *system, type, id);
    // The tutor's lessons ask the screen for its game, so it comes once the screen has one.
    m_impl->tutor = std::make_unique<Tutor>(system->session_controller().get(), this);
    set_playlist_random(true);
}

// Defaulted here because destroying Impl_ needs its full definition, which only this source has.
MiniGameScreen::~MiniGameScreen() = default;

// The three callbacks may be left unset. This one runs when the completion notice is closed, not
// when the game is solved.
void MiniGameScreen::set_on_complete(std::function<void()> callback) { m_impl->on_complete = std::move(callback); }

void MiniGameScreen::set_on_close(std::function<void()> callback) { m_impl->on_close = std::move(callback); }

void MiniGameScreen::set_on_leave(std::function<void()> callback) { m_impl->on_leave = std::move(callback); }

lumora::MiniGameBase& MiniGameScreen::mini_game() const { return *m_impl->game; }

const std::string& MiniGameScreen::type() const { return m_impl->type; }

lumora::ImageTextPushButton& MiniGameScreen::close_button() const { return m_impl->close_button; }

lumora::ImageTextPushButton& MiniGameScreen::test_button() const { return m_impl->test_button; }

lumora::ImageCheckButton& MiniGameScreen::test_check_button() const { return m_impl->test_check_button; }

// Null unless the game is a radio; the pick-lock accessor below works the same way for its own
// type.
RadioScreen* MiniGameScreen::radio_panel() const { return m_impl->radio_panel.get(); }

PickLockScreen* MiniGameScreen::pick_lock_panel() const { return m_impl->pick_lock_panel.get(); }

WalkEditor* MiniGameScreen::walk_editor() const { return m_impl->walk_editor.get(); }

float MiniGameScreen::progress() const { return m_impl->progress; }

void MiniGameScreen::on_calculate()
{
    ProfileScope scope("MiniGameScreen::on_calculate()");
    BasicScreen::on_calculate();
    m_impl->step();
}

void MiniGameScreen::on_popped()
{
    // The base class finishes its own work first, then the owner hears of the leaving, whether the
    // game was solved or closed.
    BasicScreen::on_popped();
    call(m_impl->on_leave);
}

void MiniGameScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    ProfileScope scope("MiniGameScreen::on_screen_control_draw()");
    m_impl->draw(*graphics);
}

} // namespace vantr::game::gui
