/*
 * Shows the campaign map and starts levels from it, either by a click or by itself after
 * activation. The campaign manager runs the levels; its callbacks only raise flags, which
 * on_calculate() and on_activated() act on later. on_calculate() rebuilds the level buttons and
 * background when asked, updates the buttons, and replaces the map with the best results when no
 * level is available. The back button opens the break screen, whose answer leads back to the map,
 * to the options or out of the map. Drawing goes from background to buttons, first plane, texts
 * and brackets, so later layers cover earlier ones.
 */
#include "gui/menus/CampaignScreen.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/ChapterDescriptor.h"
#include "core/LevelDescriptor.h"
#include "core/SingleSession.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/LevelButton.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"
#include "lumora/gui/TextSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

using vantr::lumora::ConfigValueReadOnly;
using vantr::lumora::skin;

namespace {

const std::string g_path = CampaignScreen::kSkinPath;

const ConfigValueReadOnly<std::string> g_start_level_id("debug/@start_level_id", "");
const ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
// Registered with the screen's other values; nothing reads these two.
const ConfigValueReadOnly<bool> g_open_all_levels("debug/@open_all_levels", false);
const ConfigValueReadOnly<bool> g_draw_level_dynamic_shine("campaign_screen/@draw_level_dynamic_shine", false);
const ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);
const ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);

constexpr char kPlaylist[] = "data/music/campaign.txt";
constexpr char kFirstPlane[] = "data\\Gui\\Backgrounds\\campaign-first-plane";
constexpr char kLeftBracket[] = "data\\Gui\\Buttons\\campaign-bracket-left";
constexpr char kRightBracket[] = "data\\Gui\\Buttons\\campaign-bracket-right";

// The first drawing of any campaign screen writes the profiler's report.
bool g_first_draw = true;

bool empty(const InternedString& id)
{
    // Both a null string and one of zero length count as no id.
    return !id.c_str() || !*id.c_str();
}

// Whether the current level has actions left to run.
bool level_under_way(core::CampaignProgressBase& progress)
{
    const InternedString& id = progress.level_id_curr();
    const core::CampaignBase* campaign = progress.campaign();
    if (empty(id) || !campaign)
        return false;
    const std::int32_t index = progress.level_action_index(id);
    // With three actions, indices 0 to 2 mean the level is under way, while 3 means its actions
    // are over. A negative index counts as not under way, and is tested first because the cast
    // would make it huge.
    return index >= 0 && static_cast<std::size_t>(index) < campaign->level(id).actions.size();
}

std::string backgrounds_folder()
{
    std::string folder = vantr::lumora::SkinSettings::instance().data_prefix;
    // One trailing slash is dropped because the next line adds its own: "data" and "data/" both
    // give "data/Gui/backgrounds/".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/Gui/backgrounds/";
}

} // namespace

CampaignScreen::CampaignScreen(ScreenSystem* system, bool resume, LevelActionScreens* screens)
    : BasicScreen(system, g_path), m_resume(resume),
      m_back(std::make_unique<vantr::lumora::ImageTextPushButton>(control(), g_path + "/back")),
      m_choose_level_text(std::make_unique<vantr::lumora::TextSpot>()),
      m_chosen_level_text(std::make_unique<vantr::lumora::TextSpot>()),
      m_campaign_manager(system->session_controller().get(), screens), m_images(std::make_unique<ImageCache>())
{
    m_back->set_callback([this] { show_game_break(); });
    // Both manager callbacks just set a flag. Buttons are not destroyed and no level is started in
    // the middle of the manager's own call.
    m_campaign_manager.set_on_level_done([this] { m_rebuild_buttons = true; });
    m_campaign_manager.set_on_answer([this] { m_start_first_open_level = true; });
    // On resume the level's screens come first, so the map's controls stay hidden until an
    // activation after the first one.
    if (m_resume)
        set_controls_visible(false);

    vantr::lumora::Skin& main = *skin();
    const std::string choose = g_path + "/text_choose_level";
    m_choose_level_text->set_font(main.path_font(choose + "/font"));
    m_choose_level_text->set_color(main.color(choose));
    m_choose_level_text->set_text(main.text(choose));
    m_choose_level_text->set_dimensions({1024, 768});
    // The layout has to be updated before its width is read for centring. If the text came out 300
    // wide with a centre of 512, it would start at x = 362.
    m_choose_level_text->update_layout();
    const math::Point2<int> centre = main.position(choose + "/position_center_by_x");
    m_choose_level_text->set_position({centre.x - m_choose_level_text->dimensions().width / 2, centre.y});

    const std::string chosen = g_path + "/choosed_level";
    m_chosen_level_text->set_font(main.path_font(chosen + "/font"));
    m_chosen_level_text->set_color(main.color(chosen));
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full definitions.
CampaignScreen::~CampaignScreen() = default;

core::CampaignProgressBase* CampaignScreen::campaign_progress() const
{
    return m_campaign_manager.campaign_progress();
}

void CampaignScreen::on_activated()
{
    const vantr::ProfileScope scope("CampaignScreen::on_activated()");
    BasicScreen::on_activated();
    // m_resume still holds its old value here and is cleared just below, so the first activation
    // of a resumed map leaves the controls hidden and the following ones show them.
    if (!m_resume)
        set_controls_visible(true);
    core::CampaignProgressBase* progress = campaign_progress();
    if (m_resume) {
        // Cleared before the level starts, so any further activation takes the ordinary path
        // instead of starting the same level again.
        m_resume = false;
        if (progress)
            m_campaign_manager.start_level(progress->level_id_curr());
    } else if (progress && empty(progress->level_id_curr())) {
        // Having no current level means the player is on the map itself: the buttons are rebuilt
        // on the next on_calculate() and the campaign music is set.
        m_rebuild_buttons = true;
        game_app().set_playlist(kPlaylist, true);
    }
    // An answer inside a level whose actions go on: the map is active for a
    // moment between two of them, and starting a level then would run the
    // current one's next action twice. The first open level waits until the
    // level's actions are over.
    if (m_start_first_open_level && progress && !level_under_way(*progress)) {
        const std::vector<InternedString> levels = progress->available_levels();
        if (VANTR_EXPECT(!levels.empty())) {
            // The flag is lowered only once a level has been found. With an empty list it stays
            // raised and the next activation tries again.
            m_start_first_open_level = false;
            m_campaign_manager.start_level(levels.front());
        }
    }
    // first_developer_start() is asked last, so it is not called at all unless cheating is on, a
    // level id is configured and a controller exists.
    if (g_cheating.value() && !g_start_level_id.value().empty() && session_controller() &&
        session_controller()->first_developer_start(SessionControllerBase::kStartFromCampaign))
        m_campaign_manager.start_level(InternedString(g_start_level_id.value()));
}

void CampaignScreen::on_calculate()
{
    const vantr::ProfileScope scope("CampaignScreen::on_calculate()");
    BasicScreen::on_calculate();
    // Ticks are in milliseconds while the buttons expect seconds: a tick of 20 gives 0.02.
    const float seconds = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    if (m_rebuild_buttons) {
        // The rebuild comes before the update loop, so new buttons get their first update in the
        // same tick, before they are drawn. The background is fetched along with them, as
        // finishing a level may also change the unfinished chapter.
        m_rebuild_buttons = false;
        rebuild_level_buttons();
        m_background = get_background();
    }
    for (const auto& button : m_level_buttons)
        button->update(seconds);
    m_chosen_level_text->set_text(L"");
    core::CampaignProgressBase* progress = campaign_progress();
    // is_top() keeps the map in place while another screen lies above it; otherwise the pop below
    // would remove that screen instead of the map.
    if (progress && progress->available_levels().empty() && is_top()) {
        // Nothing left to play: the best results take the map's place.
        SessionControllerBase& controller = *session_controller();
        // The map is popped before the results are pushed, so closing the results leads to
        // whatever lay under the map. Without a results screen the map simply closes.
        screen_system()->pop_screen();
        if (BasicScreen* results = controller.best_results_screen())
            screen_system()->push_modal_screen(results);
    }
}

void CampaignScreen::on_back()
{
    screen_system()->pop_screen();
}

std::shared_ptr<Vorn::MemoryImage> CampaignScreen::get_background() const
{
    const vantr::ProfileScope scope("CampaignScreen::get_background()");
    core::CampaignProgressBase* progress = campaign_progress();
    const core::ChapterDescriptor* chapter = progress ? progress->unfinished_chapter() : nullptr;
    // Without progress or an unfinished chapter there is no background, and drawing leaves it out.
    if (!chapter)
        return nullptr;
    return skin()->image_by_path(backgrounds_folder() + chapter->background);
}

void CampaignScreen::rebuild_level_buttons()
{
    core::CampaignProgressBase* progress = campaign_progress();
    // The old buttons go even when there is no progress, so none of them can stay clickable for an
    // earlier state.
    m_level_buttons.clear();
    if (!progress)
        return;
    for (const InternedString& level_id : progress->available_levels())
        if (auto button = create_level_button(level_id))
            m_level_buttons.push_back(std::move(button));
}

std::shared_ptr<LevelButton> CampaignScreen::create_level_button(const InternedString& level_id)
{
    const core::CampaignBase* campaign = session_controller()->session()->campaign();
    if (!VANTR_EXPECT(campaign))
        return nullptr;
    // The descriptor's button id selects the skin section, such as "menu/campaign/level-button/"
    // followed by the id, so the skin decides how and where a level appears.
    const std::string& button_id = campaign->level(level_id).level_button_id;
    auto button = std::make_shared<LevelButton>(control(), g_path + "/level-button/" + button_id, button_id);
    // The id's own copy: the list it came from is gone by the click.
    const std::string id = level_id.c_str() ? level_id.c_str() : "";
    button->set_callback([this, id] { on_level_button(id); });
    button->set_enabled(true);
    button->set_shown(true);
    return button;
}

void CampaignScreen::on_level_button(const std::string& level_id)
{
    const std::shared_ptr<core::CampaignPlayer> player = m_campaign_manager.campaign_player();
    // A click does nothing without a player or outside campaign mode.
    if (player && player->game_mode() == core::CampaignPlayer::kCampaignMode)
        m_campaign_manager.start_level(InternedString(level_id));
}

void CampaignScreen::show_game_break()
{
    GameBreakScreen* screen = session_controller()->game_break_screen();
    // The callback is set again before each showing, because the screen belongs to the session
    // controller and its answers must reach this map.
    screen->set_notify([this](GameBreakScreen::ButtonId id) { on_game_break_button(id); });
    screen_system()->push_modal_screen(screen);
}

void CampaignScreen::on_game_break_button(int id)
{
    // The first pop closes the break screen whatever was chosen. For kExit the second pop then
    // removes the map itself; for answers not handled below the map is simply on top again.
    screen_system()->pop_screen();
    switch (id) {
    case GameBreakScreen::kExit:
        screen_system()->pop_screen();
        break;
    case GameBreakScreen::kOptions: {
        OptionsScreen* options = session_controller()->options_screen();
        // Any button of the options closes them with a single pop. The break screen is already
        // gone by then, so the player returns straight to the map.
        options->set_notify([this](OptionsScreen::ButtonId) { screen_system()->pop_screen(); });
        screen_system()->push_modal_screen(options);
        break;
    }
    default:
        break;
    }
}

void CampaignScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    if (g_first_draw) {
        // The flag is global rather than a member, so a campaign screen created later does not
        // write the report again.
        g_first_draw = false;
        vantr::profile_dump(0.0f);
    }
    if (m_background)
        graphics->DrawImage(*m_background, 0, 0);
    for (const auto& button : m_level_buttons)
        button->draw(*graphics);
    draw_foreground(*graphics);
    m_choose_level_text->draw(graphics);
    m_chosen_level_text->draw(graphics);
    draw_back_brackets(*graphics);
    if (g_draw_control_rect.value()) {
        Vorn::Graphics g(*graphics);
        g.SetColor(Vorn::Color(255, 255, 255));
        g.DrawRect(m_back->position().x, m_back->position().y, m_back->dimensions().width,
                   m_back->dimensions().height);
    }
}

// The first plane covers the lower part of the map, over the level buttons.
void CampaignScreen::draw_foreground(Vorn::Graphics& graphics)
{
    if (m_foreground_alpha == 0)
        return;
    const ImageCache::Image plane = m_images->load_image(kFirstPlane);
    if (!plane)
        return;
    Vorn::Graphics g(graphics);
    g.SetColorizeImages(true);
    // White leaves the picture's own colours alone, so only the alpha has an effect: 255 draws the
    // plane fully opaque.
    g.SetColor(Vorn::Color(255, 255, 255, static_cast<int>(m_foreground_alpha)));
    // The plane is aligned to the bottom edge: with a screen height of 768 and a plane 200 high,
    // it is drawn at y = 568.
    g.DrawImage(*plane, 0, g_screen_height.value() - plane->GetCelHeight());
}

void CampaignScreen::draw_back_brackets(Vorn::Graphics& graphics)
{
    // The brackets belong to the back button and are left out while it is inactive.
    if (!m_back->is_active())
        return;
    const ImageCache::Image left = m_images->load_image(kLeftBracket);
    const ImageCache::Image right = m_images->load_image(kRightBracket);
    const math::Point2<int> at = m_back->position();
    const math::Dimensions2<int> size = m_back->dimensions();
    // The left bracket ends where the button begins and is centred on its height: beside a button
    // 60 high, a bracket 40 high starts 10 pixels below the button's top. A taller bracket gets a
    // negative offset and sticks out evenly above and below. Each bracket is checked on its own,
    // so one missing image does not stop the other.
    if (left)
        graphics.DrawImage(*left, at.x - left->GetCelWidth(), at.y + (size.height - left->GetCelHeight()) / 2);
    if (right)
        graphics.DrawImage(*right, at.x + size.width, at.y + (size.height - right->GetCelHeight()) / 2);
}

} // namespace vantr::game::gui
