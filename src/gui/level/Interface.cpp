/*
 * Draws the in-level panel straight into the desktop's picture once per frame and wires its
 * buttons, packets and queries to the desktop and the game. The constructor loads images and skin
 * values and sets the callbacks; draw then pulls the current state out of the game each frame, so
 * time, score, tip charge and button states are never pushed in. Everything lives in one Impl_,
 * and the rectangle and text queries report what the last draw or the constructor left there. An
 * object built by the default constructor has no Impl_, so the public methods answer with empty
 * values or do nothing.
 */
#include "gui/level/Interface.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ImageHelpers.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/BonusTask.h"
#include "gui/level/FoulsPanel.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameTipButton.h"
#include "gui/level/PanelClock.h"
#include "gui/level/TaskListInterface.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GamePacketClient.h"
#include "logic/ImageTaskItem.h"
#include "logic/Mission.h"
#include "logic/ScoreEvent.h"
#include "logic/Shape.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StringSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <algorithm>
#include <cmath>


namespace vantr::game::gui {

namespace {

const std::string g_path = "menu/game/interface";

math::Box2<int> rect_of(const lumora::Control& control)
{
    return math::Box2<int>::from_position_dimensions(control.position(), control.dimensions());
}

math::Box2<int> rect_of(const lumora::BasicSpot& spot)
{
    return math::Box2<int>::from_position_dimensions(spot.position(), spot.dimensions());
}

// Reads one corner of the coins area from the common skin rather than from the current skin that
// the other positions use. An empty value is reported through expect_failed, and if that returns,
// the corner falls back to (0, 0).
math::Point2<float> coins_corner(const std::string& path, const char* name)
{
    const std::string text = lumora::common_skin()->string(path, name);
    if (text.empty()) {
        const std::string message = "Empty value for Vector2F in skin_common. skin_path = " + path +
                                    " attr_name = " + name;
        expect_failed(message.c_str());
        return {0.0f, 0.0f};
    }
    return math::point2f_from_str(text);
}

// Sets font, colour and position only. The size depends on the text, so draw_clock and draw_score
// set it after each new text.
void set_up_text(lumora::StringSpot& spot, const std::string& path)
{
    lumora::Skin& skin = *lumora::skin();
    spot.set_font(skin.path_font(path + "/font"));
    spot.set_color(skin.color(path));
    spot.set_position(skin.position(path));
    spot.set_option();
}

} // namespace

// The panel's whole state. Button callbacks and packet handlers reach it through the owning
// Interface, which cannot be copied, so the pointer they capture stays good for as long as the
// panel lives. Members are destroyed in reverse order, so packet_client, declared last, goes
// before the tasks and the bonus task its handlers use.
struct Interface::Impl_
{
    Impl_(GameDesktop& desktop, core::SingleSession& session)
        : desktop(desktop),
          menu(desktop, g_path + "/menu"),
          campaign(desktop, g_path + "/campaign"),
          restart(desktop, g_path + "/restart"),
          tip(desktop, g_path + "/tip", desktop),
          close(desktop, g_path + "/close_dyn_obj"),
          tasks(desktop, session, g_path + "/tasks_list"),
          bonus_task(desktop, session),
          fouls(desktop),
          packet_client(&session.packets_sender())
    {
    }

    void on_campaign_button();
    void on_restart_button();
    void on_tip_button();
    void on_close_dyn_obj_button();
    // True when no screen change is pending and the desktop is the top screen. A second click made
    // while the first one's change is still pending is therefore ignored.
    bool may_leave() const;
    void set_buttons_visible(bool visible);
    void draw_clock(Vorn::Graphics& graphics, float real_dt);
    void draw_score(Vorn::Graphics& graphics);
    void draw_tip_progress(Vorn::Graphics& graphics);
    void draw_dyn_obj_window(Vorn::Graphics& graphics);
    void enable_buttons();

    GameDesktop& desktop;
    lumora::ImageTextPushButton menu;
    lumora::ImageTextPushButton campaign;
    lumora::ImageTextPushButton restart;
    GameTipButton tip;
    lumora::ImageTextPushButton close;
    lumora::AnimationSpot tip_progress;
    std::function<void()> on_menu;
    std::function<void()> on_campaign;
    lumora::StringSpot time;
    PanelClock clock;
    lumora::StringSpot score;
    TaskListInterface tasks;
    BonusTask bonus_task;
    FoulsPanel fouls;
    logic::Parallelogram coins_area;
    math::Point2<int> position;
    ImageCache::Image background;
    ImageCache::Image overlay;
    ImageCache::Image differences_frame;
    ImageCache images;
    logic::GamePacketClient packet_client;
};

// Leaves m null, which is why the methods below test it before they touch any part.
Interface::Interface() = default;

Interface::Interface(GameDesktop& desktop, core::SingleSession& session)
    : m(std::make_unique<Impl_>(desktop, session))
{
    // The stored function is looked up at click time, not captured here, so set_on_menu may be
    // called after construction or again later.
    m->menu.set_callback([this] {
        if (m->on_menu)
            m->on_menu();
    });
    m->campaign.set_callback([this] { m->on_campaign_button(); });
    m->restart.set_callback([this] { m->on_restart_button(); });
    m->tip.set_on_use_tip([this] { m->on_tip_button(); });
    m->close.set_callback([this] { m->on_close_dyn_obj_button(); });
    // Hidden until draw_dyn_obj_window finds an object with a shape to place it on.
    m->close.hide();

    lumora::Skin& skin = *lumora::skin();
    // Without this image the tip progress has no frame, and draw_tip_progress then accepts only a
    // charge of 0 or 1.
    if (const ImageCache::Image progress = m->images.load_image("data\\Gui\\Buttons\\tip-progress")) {
        // The skin gives the number of animation rows; max keeps it at 1 or more when the value is
        // zero or negative.
        progress->mNumRows = std::max(skin.int_value(g_path + "/tip", "animation_rows"), 1);
        m->tip_progress.set_image(progress.get());
        m->tip_progress.set_play_time(1.0f);
        m->tip_progress.set_loop(true);
        m->tip_progress.set_position(skin.position(g_path + "/tip"));
        m->tip_progress.play();
    }

    // The click position comes from the desktop's cursor, not from the action. The bonus task
    // hears of the click before the task list does.
    m->packet_client.connect(24, [this](logic::GameAction&) {
        const math::Point2<int> at = m->desktop.cursor_position();
        m->bonus_task.on_developer_click(at);
        m->tasks.on_click(at);
    });
    m->packet_client.connect(52, [this](logic::GameAction&) {
        m->bonus_task.clear();
        m->tasks.on_task_list_changed();
    });

    m->position = skin.position(g_path);
    m->background = m->images.load_image(skin.string(g_path, "background"), true);
    m->overlay = m->images.load_image("data/Gui/backgrounds/interface1");
    m->differences_frame = m->images.load_image("data/Gui/backgrounds/frame", true);

    set_up_text(m->score, g_path + "/score");
    set_up_text(m->time, g_path + "/time");

    const std::string coins = g_path + "/rectangle_for_coins";
    // p1 is the corner both sides share: coin_target measures one side from p1 to p0 and the other
    // from p1 to p2, so swapping the corners changes the area.
    m->coins_area.set(coins_corner(coins, "p0"), coins_corner(coins, "p1"), coins_corner(coins, "p2"));
}

// Defined here, where Impl_ is complete, because unique_ptr needs the full type to delete it.
Interface::~Interface() = default;

bool Interface::Impl_::may_leave() const
{
    return desktop.screen_system()->no_pending_changes() && desktop.is_on_top_screen();
}

void Interface::Impl_::on_campaign_button()
{
    if (!may_leave())
        return;
    // Saved before the callback runs, since the callback may take the player out of the level. The
    // save happens even when no callback is set.
    desktop.autosave_if_running();
    if (on_campaign)
        on_campaign();
}

void Interface::Impl_::on_restart_button()
{
    if (!may_leave())
        return;
    // The confirm screen's callback holds the desktop's pointer rather than this, so it doesn't
    // depend on the panel, but the desktop must still exist when the player confirms. Nothing
    // restarts until the callback is called.
    GameDesktop* level = &desktop;
    auto confirm = std::make_shared<ConfirmLevelRestartScreen>(desktop.screen_system(),
                                                               [level] { level->restart_level(); });
    desktop.screen_system()->session_controller()->push_modal_screen(confirm);
}

void Interface::Impl_::on_tip_button()
{
    // The tip is used in the game first, and what use_tip returns is what the desktop shows.
    desktop.show_tip(desktop.game().use_tip());
}

void Interface::Impl_::on_close_dyn_obj_button()
{
    // The object leaves its window state as a click elsewhere would leave any other.
    if (const auto shown = desktop.game().dyn_obj_in_separate_window().lock(); shown && shown->state().enable)
        shown->activate();
}

void Interface::Impl_::set_buttons_visible(bool visible)
{
    // The casts give the braced list one element type, as the buttons are of different classes.
    // The close button is left out because its visibility follows the object window; hide_buttons
    // hides it separately.
    for (lumora::Control* button : {static_cast<lumora::Control*>(&menu), static_cast<lumora::Control*>(&campaign),
                                    static_cast<lumora::Control*>(&restart), static_cast<lumora::Control*>(&tip)})
        button->set_visible(visible);
}

void Interface::Impl_::draw_clock(Vorn::Graphics& graphics, float real_dt)
{
    // The time the campaign counts for the running level: its play, the
    // level's mini-games and the ghosts' extra time. A level outside the
    // campaign (the place editor's) shows its own play time.
    float target = desktop.play_time();
    core::CampaignPlayer* player = desktop.player();
    core::CampaignProgressBase* progress = player ? player->progress().get() : nullptr;
    if (progress && progress->level_id_curr().c_str())
        target = progress->level_record(progress->level_id_curr()).time;
    // Takes real time, because the play-time step is 0 while the level is paused.
    clock.advance(target, real_dt);
    time.set_text(clock.text());
    // Sized after the text is set, so time_rect matches the text now being drawn.
    time.set_dimensions(time.size());
    time.draw(&graphics);
}

void Interface::Impl_::draw_score(Vorn::Graphics& graphics)
{
    int value = 0;
    const std::shared_ptr<logic::Mission>& mission = desktop.game().mission();
    core::CampaignPlayer* player = desktop.player();
    // The score stays 0 when the mission has failed, or when there is no player or no progress.
    // Having no mission at all does not count as failed.
    if ((!mission || mission->status() != logic::Mission::kFailed) && player && player->progress())
        value = player->progress()->score(logic::level_prize);
    score.set_text(lumora::skin()->text_with(g_path + "/score", {{L"%value%", std::to_wstring(value)}}));
    score.set_dimensions(score.size());
    score.draw(&graphics);
}

void Interface::Impl_::draw_tip_progress(Vorn::Graphics& graphics)
{
    const float charge = desktop.game().tip_charge();
    // An exact comparison: a charge of 0.99 still draws the progress, and so does 0 when the image
    // is loaded.
    if (charge == 1.0f)
        return;  // the button shows that the tip is ready
    // With no image a charge of 0 is passed over quietly, while a partial charge is reported as a
    // failed expectation. Either way nothing is drawn.
    if (!tip_progress.frame_image()) {
        if (charge != 0.0f)
            expect_failed("game_desktop.game().tip_progress() == 0 || game_desktop.game().tip_progress() == 1 || "
                          "tip_progress.image()");
        return;
    }
    // Its play time is 1 s: the charge selects the frame.
    tip_progress.set_time(charge);
    tip_progress.draw(&graphics);
}

void Interface::Impl_::draw_dyn_obj_window(Vorn::Graphics& graphics)
{
    // The game hands out a weak reference, so the object is locked for the length of this call. If
    // it is gone or has no shape, the close button is hidden and no frame is drawn.
    const auto shown = desktop.game().dyn_obj_in_separate_window().lock();
    const auto shape = shown ? shown->shape() : nullptr;
    if (!shape) {
        close.hide();
        return;
    }
    const math::Box2<float> bounds = shape->bounds();
    const int x0 = int(bounds.left);
    const int y0 = int(bounds.top);
    const int x1 = int(bounds.right);
    const int y1 = int(bounds.bottom);
    if (const ImageCache::Image frame = images.load_image("data//gui//backgrounds//dyn_obj_frame", true))
        draw_image_corners(graphics, *frame, Vorn::Rect(x0, y0, x1 - x0, y1 - y0));
    const math::Point2<int> offset = lumora::skin()->offset(close.name());
    // The skin's x offset is a margin in from the right edge, and its y offset goes down from the
    // top. With a right edge at 500, an offset of 10 and a button 32 wide, the button starts at x
    // = 458. It is placed even when the frame image fails to load.
    close.set_position({x1 - offset.x - close.dimensions().width, y0 + offset.y});
    close.set_visible(true);
}

// Runs at the end of each full draw, so the states follow the ghost and the cursor from frame to
// frame. A living ghost blocks tip, campaign and restart but leaves the menu usable; a hidden
// system cursor disables all four.
void Interface::Impl_::enable_buttons()
{
    const bool ghost = desktop.ghost_alive();
    const bool cursor = desktop.screen_system()->cursor_manager().os_cursor_visible();
    tip.set_enabled(!ghost && cursor);
    campaign.set_enabled(!ghost && cursor);
    restart.set_enabled(!ghost && cursor);
    menu.set_enabled(cursor);
}

void Interface::draw(Vorn::Graphics& graphics, float dt, float real_dt)
{
    if (!m)
        return;
    logic::Game& game = m->desktop.game();
    // In these states nothing is drawn and the buttons are hidden again on each call. The clock
    // and score texts keep their last values.
    if (!m->desktop.is_enabled() || game.edit_mode() != 0 || !m->desktop.has_level_id()) {
        hide_buttons();
        return;
    }
    m->set_buttons_visible(true);
    if (game.play_mode() == logic::search_differences && m->differences_frame)
        graphics.DrawImage(*m->differences_frame, 0, 0);
    if (m->background)
        graphics.DrawImage(*m->background, m->position.x, m->position.y);
    // The order of the calls from here on is the stacking order: later parts cover earlier ones,
    // and the object window's frame comes last.
    m->fouls.draw(graphics, dt);
    if (m->overlay)
        graphics.DrawImage(*m->overlay, m->position.x, m->position.y);  // over the meter's ghosts
    m->draw_clock(graphics, real_dt);
    m->tasks.draw(graphics, dt);
    m->draw_tip_progress(graphics);
    m->draw_score(graphics);
    m->bonus_task.update(dt);
    m->bonus_task.draw(graphics);
    m->draw_dyn_obj_window(graphics);
    m->enable_buttons();
}

std::shared_ptr<Vorn::MemoryImage> Interface::render_to_image()
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    const math::Box2<int> panel = panel_rect();
    // The parts draw at screen coordinates, so the image must reach from the screen's origin to
    // the panel's far corner. A 300 by 80 background at (10, 20) needs an image of 310 by 100.
    image->Create(panel.right, panel.bottom);
    image->Clear();
    Vorn::Graphics graphics(image.get());
    // Zero steps add no time to the animations or the clock. This is still a full draw, so it also
    // updates the buttons, and it leaves the image clear when draw returns early.
    draw(graphics, 0.0f, 0.0f);
    return image;
}

void Interface::hide_buttons()
{
    if (!m)
        return;
    m->set_buttons_visible(false);
    m->close.hide();
}

void Interface::set_on_menu(std::function<void()> callback)
{
    if (m)
        m->on_menu = std::move(callback);
}

void Interface::set_on_campaign(std::function<void()> callback)
{
    if (m)
        m->on_campaign = std::move(callback);
}

math::Box2<int> Interface::panel_rect() const
{
    // Without a background the box keeps the panel's position but has no size; without Impl_ it is
    // a default box.
    if (!m || !m->background)
        return m ? math::Box2<int>::from_position_size(m->position, 0, 0) : math::Box2<int>{};
    return math::Box2<int>::from_position_size(m->position, m->background->GetWidth(), m->background->GetHeight());
}

math::Box2<int> Interface::tip_button_rect() const
{
    return m ? rect_of(m->tip) : math::Box2<int>{};
}

math::Box2<int> Interface::restart_button_rect() const
{
    return m ? rect_of(m->restart) : math::Box2<int>{};
}

math::Box2<int> Interface::time_rect() const
{
    return m ? rect_of(m->time) : math::Box2<int>{};
}

math::Box2<int> Interface::score_rect() const
{
    return m ? rect_of(m->score) : math::Box2<int>{};
}

math::Box2<int> Interface::tasks_box_rect() const
{
    return m ? m->tasks.box() : math::Box2<int>{};
}

math::Box2<int> Interface::bonus_task_rect() const
{
    return m ? m->bonus_task.rect() : math::Box2<int>{};
}

math::Box2<int> Interface::fouls_rect() const
{
    return m ? m->fouls.rect() : math::Box2<int>{};
}

GameTipButton* Interface::tip_button() const
{
    // The button still belongs to the panel, so the pointer must not be kept beyond the panel's
    // life.
    return m ? &m->tip : nullptr;
}

const logic::Parallelogram& Interface::coins_area() const
{
    // Static, so that the returned reference stays valid after the call.
    static const logic::Parallelogram none;
    return m ? m->coins_area : none;
}

math::Point2<float> Interface::coin_target(const math::Point2<float>& size) const
{
    const logic::Parallelogram& area = coins_area();
    // No coins area: the centre is picked inside the panel's box, half the size in from each edge.
    // For a box 200 wide and a size of 20, x runs from left + 10 to left + 190.
    if (area.empty) {
        const math::Box2<int> box = panel_rect();
        const float left = float(box.left) + size.x / 2;
        const float top = float(box.top) + size.y / 2;
        const float x = left + (float(box.right - box.left) - size.x) * math::random_unit();
        return {x, top + (float(box.bottom - box.top) - size.y) * math::random_unit()};
    }
    // Along each side from p1, the share of it that half the size takes at
    // either end, so the whole of `size` stays inside.
    const auto inset = [&size](const math::Point2<float>& side) {
        const float length = std::hypot(side.x, side.y);
        // A side of no length would divide by zero below; an inset of 0 leaves the point at p1
        // along that side.
        if (length <= 0.0f)
            return 0.0f;
        // Half the size's extent along the side, in pixels. For a side of (100, 0) and a size of
        // 20 by 20 it is 2000 / 200 = 10, which makes an inset of 0.1 of the side.
        const float reach = (std::fabs(side.x) * size.x + std::fabs(side.y) * size.y) / (2 * length);
        // The cap at 0.5 handles a size longer than the side: the range in s or t then shrinks to
        // the middle instead of turning round.
        return std::min(reach / length, 0.5f);
    };
    const math::Point2<float> a = area.p0 - area.p1;
    const math::Point2<float> b = area.p2 - area.p1;
    const float ia = inset(a);
    const float ib = inset(b);
    // Maps the random unit into the part between the insets: with ia = 0.1, s runs from 0.1 to
    // 0.9.
    const float s = ia + (1 - 2 * ia) * math::random_unit();
    const float t = ib + (1 - 2 * ib) * math::random_unit();
    return area.p1 + a * s + b * t;
}

bool Interface::is_bonus_task_shown() const
{
    return m && m->bonus_task.is_shown();
}

int Interface::task_elements_count() const
{
    return m ? int(m->tasks.elements().size()) : 0;
}

int Interface::task_element_alpha(int n) const
{
    // An index outside the list answers 0, the same as an element that is still fully transparent.
    if (!m || n < 0 || std::size_t(n) >= m->tasks.elements().size())
        return 0;
    return int(std::next(m->tasks.elements().begin(), n)->alpha);
}

std::shared_ptr<Vorn::MemoryImage> Interface::task_list_image(const std::string& presentation, float angle,
                                                              bool flip_x, bool flip_y)
{
    if (!m)
        return nullptr;
    // A temporary item that only describes the wanted picture; it is not added to the task list.
    logic::ImageTaskItem item;
    item.presentation_name = presentation;
    item.angle = angle;
    item.mirror_x = flip_x;
    item.mirror_y = flip_y;
    return m->tasks.element_image(item);
}

bool Interface::is_opaque_at(const math::Point2<int>& point) const
{
    if (!m || !m->background)
        return false;
    const int x = point.x - m->position.x;
    const int y = point.y - m->position.y;
    // Checked before the pixel is read, since a point outside the background would index beyond
    // its bits.
    if (x < 0 || y < 0 || x >= m->background->GetWidth() || y >= m->background->GetHeight())
        return false;
    // Pixels lie row by row with alpha in the top eight bits. For a background 200 wide, the point
    // (5, 2) within it is pixel 2 * 200 + 5 = 405, and any alpha above 0 counts as visible.
    return (m->background->GetBits()[y * m->background->GetWidth() + x] >> 24) > 0;
}

std::wstring Interface::clock_text() const
{
    return m ? m->time.text() : std::wstring();
}

std::wstring Interface::score_text() const
{
    return m ? m->score.text() : std::wstring();
}

std::shared_ptr<Ghost> Interface::take_ghost()
{
    return m ? m->fouls.take_ghost() : nullptr;
}

void Interface::clear_tasks()
{
    if (!m)
        return;
    m->tasks.clear();
    m->bonus_task.clear();
}

void Interface::reset()
{
    if (!m)
        return;
    m->tasks.reset();
    m->bonus_task.clear();
}

} // namespace vantr::game::gui
