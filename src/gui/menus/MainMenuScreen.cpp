/*
 * Runs the hub menu: activation deals with damaged-file notices, login and the greeting, while the
 * button callbacks open other screens on the stack. Play is a chain from on_play() through
 * choose_mode() to the opening comic or the continue question, and from there to the campaign
 * screen or the trophy room. A handler that answers a question pops it before pushing the next
 * screen. Layout and texts come from the skin under one base path, and each step asks the session
 * controller for the current session instead of keeping it here.
 */
#include "gui/menus/MainMenuScreen.h"

#include "core/CampaignBase.h"
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/Profile.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/InputControl.h"
#include "gui/editor/DebugDumps.h"
#include "gui/menus/BestResultsScreen.h"
#include "gui/menus/CampaignScreen.h"
#include "gui/menus/Painter.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/ContinueSavedGameScreen.h"
#include "gui/menus/DamagedFileScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "gui/menus/SelectGameModeScreen.h"
#include "gui/menus/SelectPlayerScreen.h"
#include "platform/system/CodePage.h"
#include "vantr/Exception.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/ImageSpot.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Input.h"
#include "lumora/gui/OrientedString.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StringSpot.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

using vantr::lumora::common_skin;
using vantr::lumora::ConfigValueReadOnly;
using vantr::lumora::ImageTextPushButton;
using vantr::lumora::skin;

namespace {

// A std::string built during static initialisation, so no static object of another source file may
// construct this screen.
const std::string g_path = "menu/main";

const ConfigValueReadOnly<bool> g_open_single_mode("debug/@open_single_mode", false);
const ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);
// The right edge that draw_version() aligns the version text to.
const ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);
const ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);
const ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);
const ConfigValueReadOnly<std::string> g_start_level_id("debug/@start_level_id", "");
const ConfigValueReadOnly<bool> g_brush_effect_editing("debug/@brush_effect_editing", false);

constexpr int kBrushEditorKey = 66; // B
constexpr int kItemsPageKey = 0x44; // D

// Indexed by Button, so the order must follow the enum. An entry left out would be a null pointer,
// which build_buttons() would append to a string.
constexpr const char* kButtonSuffixes[MainMenuScreen::kButtonCount] = {
    "/play", "/options", "/results", "/exit", "/logoff", "/trophy_room", "/gallery"};
// The buttons that get brackets while hovered, in drawing order.
constexpr MainMenuScreen::Button kBracketed[] = {MainMenuScreen::kPlay,    MainMenuScreen::kOptions,
                                                MainMenuScreen::kResults, MainMenuScreen::kExit,
                                                MainMenuScreen::kTrophyRoom, MainMenuScreen::kGallery};

constexpr char kTitleImage[] = "data\\Gui\\Backgrounds\\menu-title";
constexpr char kLeftBracket[] = "data\\Gui\\Buttons\\main-menu-bracket-left";
constexpr char kRightBracket[] = "data\\Gui\\Buttons\\main-menu-bracket-right";
constexpr char kOpeningComicImages[] = "data/Gui/Comics/start";
constexpr char kOpeningComicFragments[] = "menu/comics/start";

// Chooses between the campaign screen and the trophy room wherever play leads on: after the
// continue question, after the opening comic and in the developer start.
bool campaign_enabled()
{
    return common_skin()->bool_value("menu/campaign", "enable");
}

} // namespace

MainMenuScreen::MainMenuScreen(ScreenSystem* system)
    : BasicScreen(system, g_path), m_welcome(std::make_unique<vantr::lumora::OrientedString>()),
      m_publisher(std::make_unique<vantr::lumora::ImageSpot>()),
      m_developer(std::make_unique<vantr::lumora::ImageSpot>()), m_input(std::make_unique<InputControl>()),
      m_images(std::make_unique<ImageCache>())
{
    build_buttons();
    m_welcome->set_font(skin()->path_font(g_path + "/welcome/font"));
    m_welcome->set_color(skin()->color(g_path + "/welcome"));
    m_welcome->set_angle(0);
    load_picture(*m_publisher, g_path + "/publisher");
    load_picture(*m_developer, g_path + "/developer");
    m_input->attach(control());
    m_input->set_on_key([this](int key) { on_key(key); });
    load_strings();
    // The painter comes last because init() receives the screen itself, whose buttons, pictures
    // and strings are built by then.
    m_painter = std::make_unique<Painter>(control(), g_path + "/Painter");
    m_painter->init(*this, g_path + "/Painter");
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::build_buttons()
{
    // The handlers stand in the same order as the Button enum and kButtonSuffixes, since one index
    // picks the path and the callback. A new button needs an entry in all three.
    const std::function<void()> handlers[kButtonCount] = {
        [this] { on_play(); },   [this] { on_options(); },     [this] { on_results(); }, [this] { on_exit(); },
        [this] { on_logoff(); }, [this] { on_trophy_room(); }, [this] { on_gallery(); }};
    for (int i = 0; i < kButtonCount; ++i) {
        m_buttons[i] = std::make_unique<ImageTextPushButton>(control(), g_path + kButtonSuffixes[i]);
        m_buttons[i]->set_callback(handlers[i]);
    }
}

void MainMenuScreen::load_picture(vantr::lumora::ImageSpot& spot, const std::string& path)
{
    Vorn::MemoryImage* image = skin()->image(path);
    spot.set_image(image);
    spot.set_position(skin()->position(path));
    // The size is read after the image is set and before the scale is applied, so keep this order.
    spot.set_dimensions(spot.size());
    spot.set_scale(skin()->float_value_or(path, "scale", 1.0f));
}

// "string0", "string1", ... while the next one has a position.
void MainMenuScreen::load_strings()
{
    // The numbering must have no gaps: with string0, string1 and string3 in the skin, the loop
    // ends at k = 2 and string3 is not loaded.
    for (int k = 0;; ++k) {
        const std::string path = g_path + "/strings/string" + std::to_string(k);
        if (!skin()->value_exist(path, "position"))
            break;
        auto spot = std::make_shared<vantr::lumora::StringSpot>();
        spot->set_position(skin()->position(path));
        spot->set_angle(skin()->float_value_or(path, "angle", 0.0f));
        // The key is optional, so its existence is tested before its value is read.
        if (skin()->value_exist(path, "centering") && skin()->bool_value(path, "centering"))
            spot->set_option();
        spot->set_font(skin()->path_font(path));
        spot->set_text(skin()->text(path));
        // The size is taken once the font and the text are set, as both determine it.
        spot->set_dimensions(spot->size());
        m_strings.push_back(std::move(spot));
    }
}

void MainMenuScreen::on_enabled()
{
    const vantr::ProfileScope scope("MainMenuScreen::on_enabled()");
    BasicScreen::on_enabled();
}

void MainMenuScreen::on_activated()
{
    const vantr::ProfileScope scope("MainMenuScreen::on_activated()");
    BasicScreen::on_activated();
    // A file of the player's found damaged is told first, one notice at a
    // time: the menu comes back on top as each closes.
    if (DamagedFileScreen::tell_next(*session_controller(), nullptr))
        return;
    log_in_automatically();
    core::SingleSession& session = *session_controller()->session();
    // The login step may have done no more than push a question. The greeting then waits for a
    // later activation, when a player is there.
    if (!session.logged_in())
        return;
    // The player's own files (the painting) are read as the player logs in.
    if (DamagedFileScreen::tell_next(*session_controller(), nullptr))
        return;
    greet();
    if (g_open_single_mode.value()) {
        if (const auto player = session.player())
            player->set_single_mode_open(true);
        throw vantr::Exception("NOT IMPLEMENTED");
    }
    // Worked out again on each activation that gets this far, so pictures gained on another screen
    // count on the way back. The login check above covers the dereferenced profile.
    m_buttons[kGallery]->set_enabled(gallery_has_pictures(*session.profile()));
}

// The last player comes back; without one a new player is asked for, and
// when the last one is gone the list is offered.
void MainMenuScreen::log_in_automatically()
{
    SessionControllerBase& controller = *session_controller();
    core::SingleSession& session = *controller.session();
    if (session.logged_in())
        return;
    // With no profiles there is nothing to choose from, so the name is asked for instead of
    // showing an empty list.
    if (session.profiles()->size() == 0) {
        NewPlayerScreen* screen = controller.new_player_screen(false);
        screen->set_notify([this](const std::string& name) { on_new_player_entered(name); });
        screen_system()->push_modal_screen(screen);
        return;
    }
    // The lookup fails when the last player's profile has been removed; control then falls through
    // to the player list.
    if (const auto profile = session.profiles()->find(session.last_logged_profile())) {
        session.set_current_profile(profile);
        return;
    }
    on_logoff();
}

void MainMenuScreen::on_new_player_entered(const std::string& name)
{
    screen_system()->pop_screen();
    core::SingleSession& session = *session_controller()->session();
    session.profiles()->add(std::make_shared<core::Profile>(name));
    // The profile is looked up again by name, so the session gets the entry that the list holds.
    session.set_current_profile(session.profiles()->find(name));
}

void MainMenuScreen::greet()
{
    const std::string& name = session_controller()->session()->profile()->name();
    const std::wstring text = skin()->text_with(g_path + "/welcome", {{L"%name%", platform::ansi_to_wide(name)}});
    m_welcome->set_text(text);
    m_welcome->set_dimensions(m_welcome->size());
    // The position is read from the skin on every greeting, not from the last result, so repeated
    // activations do not shift the text. The skin's x is the centre: with x = 512 and a text 200
    // wide, it starts at 412.
    math::Point2<int> at = skin()->position(g_path + "/welcome");
    at.x -= m_welcome->size().width / 2;
    m_welcome->set_position(at);
}

void MainMenuScreen::on_calculate()
{
    const vantr::ProfileScope scope("MainMenuScreen::on_calculate()");
    BasicScreen::on_calculate();
    developer_start();
    write_items_page();
    m_painter->update();
    // Converts the tick length to the seconds that the spots expect: 10 ms becomes 0.01.
    const float seconds = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    for (const auto& spot : m_strings)
        spot->update(seconds);
}

// The designers' page of every titled item, rewritten while D is held.
void MainMenuScreen::write_items_page()
{
    // The key is polled on every update rather than handled as a key event, which is why holding
    // it repeats the writing.
    if (!g_cheating.value() || !screen_system()->input().is_key_down(kItemsPageKey))
        return;
    core::SingleSession& session = *session_controller()->session();
    if (const core::CampaignBase* campaign = session.campaign())
        write_items_html(session.objs_data_reader(), *campaign);
}

void MainMenuScreen::on_key(int key)
{
    if (key != kBrushEditorKey || !g_brush_effect_editing.value())
        return;
    // The factory may return no screen, in which case the key does nothing.
    if (auto editor = create_brush_effect_editor_screen(screen_system()))
        session_controller()->push_modal_screen(editor);
}

void MainMenuScreen::on_options()
{
    OptionsScreen* screen = session_controller()->options_screen();
    // Whichever button closes the options, the answer is the same: pop the screen and return to
    // the menu.
    screen->set_notify([this](OptionsScreen::ButtonId) { screen_system()->pop_screen(); });
    screen_system()->push_modal_screen(screen);
}

void MainMenuScreen::on_results()
{
    screen_system()->push_modal_screen(session_controller()->best_results_screen());
}

void MainMenuScreen::on_exit()
{
    ConfirmCloseGameScreen* screen = session_controller()->confirm_close_game_screen();
    // The game ends from the confirmation's callback, so pressing Exit alone does no more than
    // ask.
    screen->set_notify([] { game_app().do_exit(); });
    screen_system()->push_modal_screen(screen);
}

// Only offers the player list and leaves the session untouched. log_in_automatically() ends here
// too when the last profile is gone.
void MainMenuScreen::on_logoff()
{
    screen_system()->push_modal_screen(session_controller()->select_player_screen());
}

void MainMenuScreen::on_trophy_room()
{
    // This button passes 0, while the flows that lead into play pass 1.
    if (auto screen = create_trophy_screen(screen_system(), 0, false))
        session_controller()->push_screen(screen);
}

void MainMenuScreen::on_gallery()
{
    if (auto screen = create_gallery_screen(screen_system()))
        session_controller()->push_screen(screen);
}

void MainMenuScreen::on_play()
{
    const auto player = session_controller()->session()->player();
    if (!VANTR_EXPECT(player))
        return;
    // With single mode still closed there is no question to ask. The false tells choose_mode()
    // that nothing was pushed; otherwise it would pop the menu itself.
    if (!player->single_mode_open()) {
        choose_mode(false, kModeCampaign);
        return;
    }
    SelectGameModeScreen* screen = session_controller()->select_game_mode_screen();
    screen->set_notify([this](SelectGameModeScreen::ButtonId mode) { choose_mode(true, mode); });
    screen_system()->push_modal_screen(screen);
}

void MainMenuScreen::choose_mode(bool pop_first, int mode)
{
    if (pop_first)
        screen_system()->pop_screen();
    // Tested after the pop, so that going back still closes the question but leaves the player's
    // mode unchanged.
    if (mode == kModeBack)
        return;
    core::SingleSession& session = *session_controller()->session();
    const auto player = session.player();
    if (!VANTR_EXPECT(player))
        return;
    // Any value other than kModeSingle selects the campaign.
    player->set_game_mode(mode == kModeSingle ? core::CampaignPlayer::kSingleLevelMode
                                              : core::CampaignPlayer::kCampaignMode);
    // Nothing left to play in a campaign that has levels: the player starts afresh.
    const auto& progress = player->progress();
    // A campaign without levels is left out, since its list of available levels would be empty
    // without anything having been played.
    const core::CampaignBase* campaign = session.campaign();
    if (progress && progress->available_levels().empty() && campaign && !campaign->level_ids().empty())
        start_afresh();
    // Progress is read again because start_afresh() may just have replaced it. A total time of
    // exactly zero means nothing has been played and leads to the comic; at 0.5 the player is
    // asked whether to continue. A player without progress is asked as well.
    if (player->progress() && player->progress()->total_time() == 0.0f) {
        start_opening_comic();
        return;
    }
    ContinueSavedGameScreen* screen = session_controller()->continue_saved_game_screen();
    screen->set_notify([this](ContinueSavedGameScreen::ButtonId answer) { on_continue_answered(answer); });
    screen_system()->push_modal_screen(screen);
}

// Needs a logged-in player, as player() is dereferenced without a test. The autosaves go along
// with the old progress, so on_continue_answered() cannot find one of them and resume it in the
// new campaign.
void MainMenuScreen::start_afresh()
{
    core::SingleSession& session = *session_controller()->session();
    session.remove_player_autosaves();
    session.player()->new_campaign(session.campaign());
}

// The comic carries the flow on: the campaign or the trophy room opens from its done callback, not
// from here.
void MainMenuScreen::start_opening_comic()
{
    if (auto comic = create_comics_screen(screen_system(), kOpeningComicImages, kOpeningComicFragments,
                                          [this] { on_opening_comic_done(); }))
        session_controller()->push_screen(comic);
}

void MainMenuScreen::on_continue_answered(int answer)
{
    // Every answer closes the question first, so a screen pushed below lands directly on the menu.
    screen_system()->pop_screen();
    core::SingleSession& session = *session_controller()->session();
    switch (answer) {
    case kLoadSavedGame: {
        const auto player = session.player();
        // Resuming needs an autosave of the current level; without one the campaign screen is
        // opened with false. The value goes to the campaign screen alone, as the trophy room is
        // given a fixed true.
        const bool resume = player && player->progress() && session.autosave_exists(player->progress()->level_id_curr());
        if (campaign_enabled())
            open_campaign(resume);
        else if (auto trophies = create_trophy_screen(screen_system(), 1, true))
            session_controller()->push_screen(trophies);
        break;
    }
    case kStartNewGame:
        start_afresh();
        start_opening_comic();
        break;
    // Cancel ends up here: the question is gone and the menu stays.
    default:
        break;
    }
}

void MainMenuScreen::on_opening_comic_done()
{
    // The comic precedes a fresh start, so there is nothing to resume.
    if (campaign_enabled())
        open_campaign(false);
    else if (auto trophies = create_trophy_screen(screen_system(), 1, false))
        session_controller()->push_screen(trophies);
}

// Pushes the campaign screen without asking campaign_enabled(); the callers make that choice
// beforehand.
void MainMenuScreen::open_campaign(bool resume)
{
    screen_system()->push_screen(session_controller()->campaign_screen(resume));
}

// Straight into the campaign at a chosen level, once per run.
void MainMenuScreen::developer_start()
{
    // Cheating must be on and a start level set; the level id is only tested for being present
    // here.
    if (!g_cheating.value() || g_start_level_id.value().empty())
        return;
    core::SingleSession& session = *session_controller()->session();
    // The login is tested first, so the once-per-run check is not reached on updates where nobody
    // is logged in yet.
    if (!session.logged_in() || !session_controller()->first_developer_start(SessionControllerBase::kStartFromMainMenu))
        return;
    // This discards the current player's autosaves and campaign progress, just as a new game
    // would.
    start_afresh();
    if (campaign_enabled())
        open_campaign(true);
    else if (auto trophies = create_trophy_screen(screen_system(), 1, false))
        session_controller()->push_screen(trophies);
}

void MainMenuScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    const vantr::ProfileScope scope("MainMenuScreen::on_screen_control_draw");
    // The order of the calls is the order from back to front: the skin's strings lie beneath the
    // base screen's drawing, and the version and the brackets come on top.
    for (const auto& spot : m_strings)
        spot->draw(graphics);
    BasicScreen::on_screen_control_draw(graphics);
    m_painter->draw(*graphics);
    const ImageCache::Image title = m_images->load_image(kTitleImage);
    // If the title image is missing, the rest of the menu is still drawn.
    if (VANTR_EXPECT(title))
        graphics->DrawImage(*title, 0, 0);
    m_welcome->draw(graphics);
    m_publisher->draw(graphics);
    m_developer->draw(graphics);
    draw_version(*graphics);
    draw_brackets(*graphics);
}

void MainMenuScreen::draw_version(Vorn::Graphics& graphics)
{
    Vorn::Font* font = common_skin()->find_font(g_path + "/version/font");
    // A skin without this font shows no version.
    if (!font)
        return;
    const std::wstring version = platform::ansi_to_wide(game_app().product_version());
    // The font and colour are set on a copy, so the caller's graphics keeps its own for what is
    // drawn next.
    Vorn::Graphics g(graphics);
    g.SetFont(font);
    g.SetColor(common_skin()->color(g_path + "/version"));
    // Right-aligned, with only y taken from the skin: on a screen 1024 wide, a text of 90 starts
    // at 934.
    g.DrawString(version, g_screen_width.value() - font->StringWidth(version),
                 common_skin()->position(g_path + "/version").y);
}

void MainMenuScreen::draw_brackets(Vorn::Graphics& graphics)
{
    const ImageCache::Image left = m_images->load_image(kLeftBracket);
    const ImageCache::Image right = m_images->load_image(kRightBracket);
    for (const Button which : kBracketed) {
        const ImageTextPushButton& button = *m_buttons[which];
        const math::Point2<int> at = button.position();
        const math::Dimensions2<int> size = button.dimensions();
        // Brackets are drawn as a pair or not at all, so one missing image drops both.
        if (left && right && button.is_active()) {
            // Centres the bracket on the button: one 60 high beside a button 40 high at y = 300 is
            // drawn at 290. The right bracket shares this y, so both images should have the same
            // height.
            const int y = at.y - (left->GetCelHeight() - size.height) / 2;
            graphics.DrawImage(*left, at.x - left->GetCelWidth(), y);
            graphics.DrawImage(*right, at.x + size.width, y);
        }
        // The outline does not depend on hovering, but it covers the buttons in kBracketed, which
        // leaves out kLogoff.
        if (g_draw_control_rect.value()) {
            Vorn::Graphics g(graphics);
            g.SetColor(Vorn::Color(255, 255, 255));
            g.DrawRect(at.x, at.y, size.width, size.height);
        }
    }
}

} // namespace vantr::game::gui
