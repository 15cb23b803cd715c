/*
 * Runs the trophy room, where owned trophies are displayed, new ones are sold and levels are
 * started. Enabling the screen creates a renderer for each trophy to show and disabling it drops
 * them, while the periodic update advances them along with the tutor and the buy panel. A purchase
 * goes from a press on a panel item through the confirmation dialog to payment, and only then is
 * the trophy placed in the room. In play mode the update also closes the room once no level is
 * available.
 */
#include "gui/menus/TrophyScreen.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/ChapterDescriptor.h"
#include "core/LevelActionData_Game.h"
#include "core/LevelDescriptor.h"
#include "core/SingleSession.h"
#include "core/Trophy.h"
#include "core/Utils.h"
#include "gui/render/BasicRenderer.h"
#include "gui/app/CampaignManager.h"
#include "gui/level/GameActionData_Trophy.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/Tutor.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/BuyInterface.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/TrophyBuyScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "logic/ScoreEvent.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/Sounds.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

using lumora::common_skin;
using lumora::ConfigValueReadOnly;
using lumora::ImageTextPushButton;

namespace {

const std::string g_path = "menu/trophy-room";
constexpr char kTrophyFolder[] = "data/gui/trophy/";
constexpr char kCursorSound[] = "data/sound/game/TrophyScreen/trophy_by_cursor";
constexpr char kAppearSound[] = "data/sound/game/TrophyScreen/trophy_appear_effect";
constexpr char kShowButtonDone[] = "show_button_done";
constexpr int kTrophyPreviewed = 39;
constexpr int kScreenHeight = 768;
constexpr int kLevelButtonsLeft = 200;

const ConfigValueReadOnly<bool> g_show_all_trophies("debug/@show_all_trophys", false);
const ConfigValueReadOnly<bool> g_buttons_for_all_levels("debug/@buttons_for_all_levels", false);
const ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const ConfigValueReadOnly<std::string> g_start_level_id("debug/@start_level_id", "");

// The constructor pairs these by position with its array of actions, and the button constants
// index the same order, so all three must change together.
constexpr const char* kButtonSuffixes[] = {"/play", "/done", "/menu", "/back", "/show_buy_interface"};

std::string trophy_image_path(const core::Trophy& trophy)
{
    return kTrophyFolder + trophy.fname;
}

} // namespace

TrophyScreen::TrophyScreen(ScreenSystem* system, int mode, bool continue_game)
    : BasicScreen(system, g_path), m_mode(mode), m_continue(continue_game), m_images(std::make_unique<ImageCache>()),
      m_tutor(std::make_unique<Tutor>(session_controller(), this)),
      m_campaign_manager(std::make_unique<CampaignManager>(session_controller()))
{
    // Play and Done run the same action; on_calculate only swaps which of the two is visible.
    const std::function<void()> actions[kButtonCount] = {[this] { play(); }, [this] { play(); },
                                                         [this] { open_break_menu(); },
                                                         [this] { screen_system()->pop_screen(); },
                                                         [this] { toggle_buy_interface(); }};
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = std::make_unique<ImageTextPushButton>(control(), g_path + kButtonSuffixes[i]);
        m_buttons[i]->set_callback(actions[i]);
    }
    const bool playing = m_mode == kPlayMode;
    // With the campaign map as the hub, the room opened to look at is the
    // only place where the campaign's points buy trophies: it sells too.
    m_sells = playing || common_skin()->bool_value("menu/campaign", "enable");
    m_buttons[kDone]->set_visible(false);
    m_buttons[kPlay]->set_visible(playing);
    m_buttons[kMenu]->set_visible(playing);
    m_buttons[kShowBuyInterface]->set_visible(m_sells);
    m_buttons[kBack]->set_visible(!playing);
    // The panel receives a button created by the loop above, so it can only be built after it.
    m_buy_interface = std::make_unique<BuyInterface>(player(), m_buttons[kShowBuyInterface].get());
    // Hidden once more after the panel has received the button, so a room that does not sell ends
    // up without it whatever the panel did to it.
    if (!m_sells)
        m_buttons[kShowBuyInterface]->set_visible(false);
    if (g_buttons_for_all_levels.value())
        build_level_buttons();
}

TrophyScreen::~TrophyScreen() = default;

void TrophyScreen::set_renderer_maker(RendererMaker maker)
{
    // Has to be set before the screen is enabled: place does nothing without a maker, and the
    // trophies handled until then get no renderer.
    m_make_renderer = std::move(maker);
}

std::shared_ptr<core::CampaignPlayer> TrophyScreen::player() const
{
    // A missing controller, session or player all end in a reported null, so callers have to check
    // the result.
    core::SingleSession* session = session_controller() ? session_controller()->session() : nullptr;
    std::shared_ptr<core::CampaignPlayer> player = session ? session->player() : nullptr;
    if (!player)
        expect_failed("player");
    return player;
}

// A developer's button per level with a hidden-object scene, in columns
// right of the room's own buttons.
void TrophyScreen::build_level_buttons()
{
    const core::CampaignBase* campaign = session_controller()->session()->campaign();
    if (!VANTR_EXPECT(campaign))
        return;
    for (const InternedString& level_id : campaign->level_ids()) {
        const auto& actions = campaign->level(level_id).actions;
        const auto game = std::find_if(actions.begin(), actions.end(), [](const core::LevelActionDescriptor& action) {
            return action.type == core::LevelActionDescriptor::game;
        });
        // A level without a game action gets no button.
        if (game == actions.end())
            continue;
        // Data of another type gives a null pointer here, and the button then gets its caption
        // from an empty file name.
        const auto* data = dynamic_cast<const core::LevelActionData_Game*>(game->data.get());
        auto button = std::make_unique<ImageTextPushButton>(control(), g_path + "/play");
        button->set_text(platform::ansi_to_wide(core::path_file_name(data ? data->fname : std::string())));
        const math::Dimensions2<int> size = button->dimensions();
        // Buttons fill a column from top to bottom before the next one starts. With a height of 60
        // there are 768 / 60 = 12 rows, so n = 13 lands in column 1, row 1. The inner max prevents
        // a division by zero, and the outer one keeps a row for a button taller than the screen.
        const int rows = std::max(1, kScreenHeight / std::max(1, size.height));
        const int n = static_cast<int>(m_level_buttons.size());
        button->set_position({(n / rows) * size.width + kLevelButtonsLeft, (n % rows) * size.height});
        // The id is captured by value, since the loop's reference is gone by the time the button
        // is pressed.
        button->set_callback([this, level_id] { m_campaign_manager->start_level(level_id); });
        m_level_buttons.push_back(std::move(button));
    }
}

void TrophyScreen::on_activated()
{
    BasicScreen::on_activated();
    // Drops the pointer position of the last visit, so hit tests made before the next mouse move
    // do not use a stale point.
    m_mouse = {-1, -1};
    // The controller is asked last, so first_developer_start is not called at all unless cheating
    // is on and a start level is configured.
    if (!g_cheating.value() || g_start_level_id.value().empty() || !session_controller() ||
        !session_controller()->first_developer_start(SessionControllerBase::kStartFromTrophyRoom))
        return;
    m_campaign_manager->start_level(InternedString(g_start_level_id.value()));
}

void TrophyScreen::on_enabled()
{
    BasicScreen::on_enabled();
    // Free items join the bought ones here and are placed with them below.
    m_buy_interface->give_free([this](const core::Trophy& trophy) { pay(trophy); });
    const std::vector<core::Trophy> shown =
        g_show_all_trophies.value() ? m_buy_interface->all_trophies() : m_buy_interface->bought_trophies();
    for (const core::Trophy& trophy : shown) {
        const std::string path = trophy_image_path(trophy);
        const ImageCache::Image image = m_images->load_image(path);
        // A picture that fails to load costs only its own trophy; the loop goes on with the
        // others.
        if (!image) {
            expect_failed("image");
            continue;
        }
        // No animation here: these trophies were already owned when the room opened or have just
        // been given for free.
        place(trophy, image, false);
        m_images->forget(path);
    }
}

void TrophyScreen::on_disabled()
{
    BasicScreen::on_disabled();
    m_images->clear();
    m_buy_interface->clear_images();
    // on_enabled appends without clearing first, so renderers left here would show each trophy
    // twice after the next enabling.
    m_renderers.clear();
}

void TrophyScreen::on_calculate()
{
    BasicScreen::on_calculate();
    // Milliseconds to seconds: a tick of 20 becomes 0.02.
    const float dt = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    // Read directly instead of through player(), which reports a missing player as a failure; here
    // the absence is tolerated.
    core::SingleSession* session = session_controller()->session();
    const std::shared_ptr<core::CampaignPlayer> current = session ? session->player() : nullptr;
    core::CampaignProgressBase* progress = current ? current->progress().get() : nullptr;
    if (m_continue) {
        // Cleared before the checks, so continuing is tried once even if there is no autosave.
        m_continue = false;
        const char* level = progress ? progress->level_id_curr().c_str() : nullptr;
        // The session needs no null check: a level comes from the progress, and the progress was
        // reached through the session.
        if (level && *level && session->autosave_exists(progress->level_id_curr()))
            m_campaign_manager->start_level(progress->level_id_curr());
    }
    update_renderers(dt);
    if (m_mode == kPlayMode)
        m_tutor->update();
    m_buy_interface->update(dt);
    if (m_mode != kPlayMode || !progress)
        return;
    // pop_screen names no screen, so the room must be on top before it closes itself. Otherwise
    // the call could remove a dialog, or a level started earlier in this same update.
    if (progress->available_levels().empty() && screen_system()->top_screen() == this) {
        SessionControllerBase& controller = *session_controller();
        screen_system()->pop_screen();
        if (BestResultsScreen* results = controller.best_results_screen())
            screen_system()->push_modal_screen(results);
        return;
    }
    const core::ChapterDescriptor* chapter = progress->unfinished_chapter();
    // Here the chapter's background field serves as a marker, not a picture: this exact text
    // replaces Play with Done. Later updates do not swap them back.
    if (chapter && chapter->background == kShowButtonDone) {
        m_buttons[kPlay]->set_visible(false);
        m_buttons[kDone]->set_visible(true);
    }
}

void TrophyScreen::update_renderers(float dt)
{
    const auto finished = [](const std::shared_ptr<BasicRenderer>& renderer) { return renderer->finished(); };
    // Removing finished renderers first spares them another update; the second pass below removes
    // those that finish in this one, before they can be drawn.
    std::erase_if(m_renderers, finished);
    for (const auto& renderer : m_renderers)
        renderer->update(dt);
    std::erase_if(m_renderers, finished);
}

void TrophyScreen::play()
{
    const std::shared_ptr<core::CampaignPlayer> current = player();
    if (!current || !current->progress())
        return;
    const std::vector<InternedString> levels = current->progress()->available_levels();
    // The first available level is the one played, so an empty list has to stop here.
    if (!VANTR_EXPECT(!levels.empty()))
        return;
    m_campaign_manager->start_level(levels.front());
}

void TrophyScreen::open_break_menu()
{
    GameBreakScreen* menu = session_controller()->game_break_screen();
    menu->set_notify([this](GameBreakScreen::ButtonId id) {
        // The menu closes first, whichever button was pressed. Exit then needs a second pop for
        // the room itself, and Options opens directly over the room, so closing it does not lead
        // back to the menu.
        screen_system()->pop_screen();
        if (id == GameBreakScreen::kExit) {
            screen_system()->pop_screen();
        } else if (id == GameBreakScreen::kOptions) {
            OptionsScreen* options = session_controller()->options_screen();
            options->set_notify([this](OptionsScreen::ButtonId) { screen_system()->pop_screen(); });
            screen_system()->push_modal_screen(options);
        }
    });
    screen_system()->push_modal_screen(menu);
}

void TrophyScreen::toggle_buy_interface()
{
    // A panel still on its way in counts as shown, so a press during the movement turns it back.
    // In the other states a press starts showing it.
    const int state = m_buy_interface->state();
    if (state == BuyInterface::kAppearing || state == BuyInterface::kShown)
        m_buy_interface->start_hide();
    else
        m_buy_interface->start_show();
}

void TrophyScreen::on_mouse_move(int x, int y)
{
    m_mouse = {x, y};
}

void TrophyScreen::on_back()
{
    screen_system()->pop_screen();
}

void TrophyScreen::on_select_press()
{
    if (!m_sells)
        return;
    // The press carries no coordinates, so the position stored by on_mouse_move decides which item
    // is meant.
    const std::optional<core::Trophy> item = m_buy_interface->hit_test(m_mouse);
    if (!item)
        return;
    // The dialog copies the item, so the local one may end with this method.
    auto dialog = std::make_shared<TrophyBuyScreen>(screen_system(), *item);
    dialog->set_notify([this](const core::Trophy& trophy) { buy_trophy(trophy, true); });
    session_controller()->push_modal_screen(dialog);
}

bool TrophyScreen::pay(const core::Trophy& trophy)
{
    const std::shared_ptr<core::CampaignPlayer> current = player();
    if (!current || !current->progress())
        return false;
    core::CampaignProgressBase& progress = *current->progress();
    // Nothing changes unless the points cover the price: 100 points and a price of 30 leave 70,
    // while 20 points stay untouched. A free item with price 0 passes even with a score of 0.
    if (progress.score(logic::bonus_good_clicks) < trophy.price)
        return false;
    progress.dec_score(trophy.price, logic::trophy_price);
    current->add_bought_trophy(trophy.id);
    return true;
}

void TrophyScreen::buy_trophy(const core::Trophy& trophy, bool animate)
{
    // Payment comes first and is not undone if the picture fails to load below; the trophy then
    // stays bought but is not placed.
    if (!pay(trophy))
        return;
    const std::string path = trophy_image_path(trophy);
    if (const ImageCache::Image image = m_images->load_image(path)) {
        place(trophy, image, animate);
        if (animate)
            lumora::play_sound(kAppearSound);
    } else {
        expect_failed("image_m");
    }
    // The image has already been handed to the renderer maker, so the cache's own entry can go.
    m_images->forget(path);
    m_buy_interface->forget_icon(trophy);
}

void TrophyScreen::place(const core::Trophy& trophy, const std::shared_ptr<Vorn::MemoryImage>& image, bool animate)
{
    if (!m_make_renderer)
        return;
    // The maker may return null. Such a result must not enter the list, because updating and
    // drawing use its entries unchecked.
    if (std::shared_ptr<BasicRenderer> renderer = m_make_renderer(trophy, image, animate))
        m_renderers.push_back(std::move(renderer));
}

void TrophyScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    BasicScreen::on_screen_control_draw(graphics);
    std::optional<core::Trophy> hovered;
    ImageCache::Image preview;
    if (m_sells)
        hovered = m_buy_interface->hit_test(m_mouse);
    if (hovered) {
        preview = m_images->load_image(trophy_image_path(*hovered));
        if (core::SingleSession* session = session_controller()->session()) {
            // Sent at each draw while an item is hovered, not just when the pointer first reaches
            // it.
            logic::GameAction action(kTrophyPreviewed, std::make_shared<GameActionData_Trophy>(*hovered));
            session->packets_sender().send(action);
        }
        // The sound marks the change from no item to an item; moving straight from one item to the
        // next stays silent.
        if (!m_hover)
            lumora::play_sound(kCursorSound);
        m_hover = true;
    } else {
        m_hover = false;
    }
    draw_renderers(*graphics, hovered ? &*hovered : nullptr, preview);
    if (!m_sells)
        return;
    // Drawn after the trophies so that the panel covers them, with the money on top of both.
    m_buy_interface->draw(*graphics);
    draw_money(*graphics);
}

// Plane descending, then draw level ascending; each run of equal keys
// draws every second pass first. The preview stands among the placed
// trophies at its own depth.
void TrophyScreen::draw_renderers(Vorn::Graphics& graphics, const core::Trophy* hovered,
                                  const std::shared_ptr<Vorn::MemoryImage>& preview)
{
    std::vector<BasicRenderer*> order;
    for (const auto& renderer : m_renderers)
        order.push_back(renderer.get());
    // For example, plane and level pairs (2, 1), (1, 5), (2, 3) end up as (2, 1), (2, 3), (1, 5).
    // Being stable, the sort leaves equal pairs in the order they were placed.
    std::stable_sort(order.begin(), order.end(), [](const BasicRenderer* a, const BasicRenderer* b) {
        return a->plane != b->plane ? a->plane > b->plane : a->level < b->level;
    });
    // Starts as done when there is nothing to preview, which also keeps the null pointers from
    // being used below.
    bool preview_drawn = !hovered || !preview;
    const auto draw_preview = [&] {
        graphics.DrawImage(*preview, hovered->pos.x, hovered->pos.y);
        preview_drawn = true;
    };
    for (auto run = order.begin(); run != order.end();) {
        const auto end = std::find_if(run, order.end(), [&](const BasicRenderer* r) {
            return r->plane != (*run)->plane || r->level != (*run)->level;
        });
        // The underlays of the whole run come first, so none of them can cover a neighbour of the
        // same plane and level.
        for (auto it = run; it != end; ++it)
            (*it)->draw_underlay(graphics);
        for (auto it = run; it != end; ++it) {
            // The preview goes in before the first trophy with a higher level, whatever its plane.
            // With levels 1, 3 and 5 in one plane and depth 3, it lands between 3 and 5.
            if (!preview_drawn && (*it)->level > hovered->depth)
                draw_preview();
            (*it)->draw(graphics);
        }
        run = end;
    }
    // Reached with the preview still pending when no trophy has a higher level, or when the room
    // is empty.
    if (!preview_drawn)
        draw_preview();
}

void TrophyScreen::draw_money(Vorn::Graphics& graphics)
{
    const std::shared_ptr<core::CampaignPlayer> current = player();
    if (!current || !current->progress())
        return;
    lumora::Skin& skin = *lumora::skin();
    const std::string path = g_path + "/money";
    // The same score that pay checks and reduces, so a purchase shows at the next draw.
    const std::wstring value = std::to_wstring(current->progress()->score(logic::bonus_good_clicks));
    const math::Point2<int> at = skin.position(path);
    // Works on a copy, so the font and colour set here do not carry over to the caller's graphics.
    Vorn::Graphics g(graphics);
    g.SetFont(skin.path_font(path));
    g.SetColor(skin.color(path));
    g.DrawString(skin.text_with(path, {{L"%value%", value}}), at.x, at.y);
}

} // namespace vantr::game::gui
