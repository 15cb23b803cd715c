/*
 * Runs the game from start to end by filling in the hooks of the framework's application class.
 * The constructors mount the data archive and take the product's identity, from which the settings
 * key and the player's folder names are built. InitApp then settles the data folder before the
 * skins, because their file names are made from it, and the window title needs the skins in turn.
 * The screen system may be absent, so the hooks test for it before use, and the session is reached
 * only through it. Closing goes through a question whose answer sets the exit flag that
 * should_quit() reports.
 */
#include "GameApp.h"

#include "DataFolder.h"
#include "ProductProperties.h"
#include "StartupValue.h"

#include "core/ObjsDataReader.h"
#include "core/Profiles.h"
#include "core/SingleSession.h"
#include "core/StatsFile.h"
#include "framework/app/report/CrashReporter.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/raster/TriangleFillerTable.h"
#include "framework/resources/AppDataFolder.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/LoadingScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/files/ProgramFolderFiles.h"
#include "platform/system/Clock.h"
#include "platform/window/Window.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"
#include "lumora/ConfigCopy.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/MusicPlaylist.h"
#include "lumora/PathManager.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/UserConfigValue.h"
#include "lumora/UserConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"
#include "vantr/PropertyManager.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vantr::game {

using namespace vantr::lumora;

namespace {

constexpr char kCompanyName[] = "Vantrel58";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kSkinLoadedAction = 57;
constexpr int kExitingAction = 36;
constexpr int kGameExitAction = 42;
constexpr int kArrowCursor = 0;

const UserConfigValueReadOnly<bool> g_full_screen("screen/@full_screen", true);
const UserConfigValue<bool> g_acceleration_3d("screen/@acceleration_3d", true);
const UserConfigValueReadOnly<bool> g_custom_cursors("screen/@custom_cursors", true);
const UserConfigValueReadOnly<int> g_sound_volume("sound/@volume", 30);
const UserConfigValueReadOnly<int> g_music_volume("music/@volume", 50);
const ConfigValueReadOnly<int> g_sound_volume_default("sound/@volume_default", 50);
const ConfigValueReadOnly<int> g_music_volume_default("music/@volume_default", 50);
const ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);
const ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);
// Used twice: as the default of the setting below and as the fallback when data_folder_setting()
// asks for the shipped value, so the two agree.
constexpr char kDataFolder[] = "Data/";
const ConfigValueReadOnly<std::string> g_data_path("data/@path", kDataFolder);
const ConfigValueReadOnly<std::string> g_music_playlist("data/@music_playlist", "Data/Music/playlist.txt");
const ConfigValueReadOnly<float> g_fade_in_speed("music/@fadein_speed", 0.01f);
const ConfigValueReadOnly<float> g_fade_out_speed("music/@fadeout_speed", 0.01f);
// "host" or "host:port" that crash reports may be sent to; none by default.
const ConfigValueReadOnly<std::string> g_report_server("crash_report/@server", "");

// Read once per process; retried while the file is missing.
StartupValue& publisher_value()
{
    // A static inside the function is made on the first call, so it does not depend on the order
    // in which other files' globals are built.
    static StartupValue value("Data/publisher.xml", "path/@folder");
    return value;
}

StartupValue& language_value()
{
    static StartupValue value("Data/language_id.xml", "language/@lang");
    return value;
}

// The properties may be packed: the archive is mounted before they are read,
// and when they cannot be opened the error says what became of the archive.
ProductProperties read_product(const Vorn::VornApp& app)
{
    try {
        return ProductProperties::Read();
    } catch (const std::runtime_error& error) {
        // With no archive fault to add, the first exception goes on unchanged. Otherwise a new one
        // carries both texts, the archive's on a line of its own.
        if (app.DataArchiveFault().empty())
            throw;
        throw std::runtime_error(std::string(error.what()) + "\n" + app.DataArchiveFault());
    }
}

} // namespace

// Both objects are only created here: BeforeInitHook() loads the profiles, and InitApp() gives the
// playlist its file through set_playlist().
GameApp::GameApp() : m_profiles(std::make_unique<core::Profiles>()), m_playlist(std::make_unique<MusicPlaylist>())
{
    MountDataArchive();
    set_product(read_product(*this));
}

GameApp::GameApp(const ProductProperties& product)
    : m_profiles(std::make_unique<core::Profiles>()), m_playlist(std::make_unique<MusicPlaylist>())
{
    MountDataArchive();
    set_product(product);
}

// Both constructors end here. The names come first, since the registry key, the application data
// folder and the postfix are all built from them, and the player's folder is asked for only after
// the postfix is set.
void GameApp::set_product(const ProductProperties& product)
{
    mCompanyName = kCompanyName;
    mProductName = product.mProductName;
    mProductVersion = product.mProductVersion;
    // A crash from here on names the product.
    Vorn::CrashReporter::RefreshDiagnosticText();
    mRegKey = mCompanyName + "\\" + mProductName;
    mVSyncUpdates = true;
    mAutoEnable3D = true;
    // For a company C, a product P and a publisher folder F, the folder name below is "\C\P\F\"
    // and the postfix "C/P/F". An unreadable publisher file gives an empty F, which leaves the
    // last part empty.
    const std::string& publisher = publisher_folder();
    Vorn::SetAppDataFolderName("\\" + mCompanyName + "\\" + mProductName + "\\" + publisher + "\\");
    set_postfix(mCompanyName + "/" + mProductName + "/" + publisher);
    // Where the player cannot write the program folder, what the game keeps
    // there goes beside the player's saves.
    if (const std::string& player_folder = PathManager::instance().product_path(); !player_folder.empty()) {
        // The file layer learns the player's folder in either case; the log moves only when the
        // program folder cannot be written.
        platform::ProgramFolderFiles& program_files = platform::ProgramFolderFiles::process();
        program_files.set_user_folder(player_folder);
        // The log, begun before the folder was known, joins them there.
        if (!program_files.program_folder_writable())
            LogStream::process()->buffer().move_into(player_folder);
    }
    set_config_name("config");
}

// The statistics go first because the session they come from is reached through the screen system.
// An exception leaving a destructor would end the process through std::terminate, so a failed save
// is only logged.
GameApp::~GameApp()
{
    try {
        save_stats();
    } catch (const std::exception& error) {
        // Nobody is left to answer: the previous file stays as it was.
        LogChannel::unnamed_error().entry() << "Cannot save the statistics: " << error.what() << std::endl;
    }
    // The order is spelled out because members left to themselves go in reverse order of
    // declaration, the playlist before the screens. The profiles go last: the screen system was
    // given a bare pointer to them.
    m_screen_system.reset();
    destroy_skin();
    m_playlist.reset();
    m_profiles.reset();
}

void GameApp::InitApp()
{
    mWidth = kWindowWidth;
    mHeight = kWindowHeight;
    App::InitApp();
    // Without 3D support the setting itself is switched off first, so the read in the next
    // statement already sees the corrected value.
    if (!Is3DSupported())
        user_config().set_bool("screen/@acceleration_3d", false);
    ChangeScreenMode(!g_full_screen.value(), user_config().get_bool("screen/@acceleration_3d", false), false);
    set_data_folder(data_folder_setting());
    create_skins();
    send_action(kSkinLoadedAction);
    // The session exists only if a screen system has been made by now; without one the object
    // catalogue is left unread.
    if (core::SingleSession* session = m_screen_system ? m_screen_system->session_controller()->session() : nullptr)
        session->objs_data_reader().read_all();
    if (m_screen_system)
        m_screen_system->set_cursor(kArrowCursor);
    // Custom cursors stay off until on_resources_loaded() applies the player's setting.
    EnableCustomCursors(false);
    // The settings are percentages: 30 becomes 0.3. Dividing by 100 instead of 100.0 would be
    // integer division and turn every volume from 0 to 99 into silence.
    SetSfxVolume(g_sound_volume.value() / 100.0);
    SetMusicVolume(g_music_volume.value() / 100.0);
    // The fade speeds are set before set_playlist(), which may start the music at once.
    m_playlist->set_fade_in_speed(g_fade_in_speed.value());
    m_playlist->set_fade_out_speed(g_fade_out_speed.value());
    set_playlist(g_music_playlist.value(), false);
    Vorn::FillTriangleTable();
    mTitle = skin()->text("menu/window_name");
    if (mMainWindow)
        mMainWindow->set_title(mTitle);
}

// An empty application data folder skips the load, as the path would otherwise start at a root or
// current folder. The file name is joined on without a separator, so the folder has to end with
// one.
void GameApp::BeforeInitHook()
{
    App::BeforeInitHook();
    // Read here, not as the game is made: a start that found the game
    // running has ended without touching them.
    // The list keeps its file's name, to be written there when it goes.
    if (!Vorn::GetAppDataFolder().empty())
        m_profiles->load((Vorn::GetAppDataFolder() + "saves\\profiles.dat").c_str());
    if (m_profiles->damage())
        note_damaged_file(*m_profiles->damage());
    Vorn::CrashReporter::SetReportServer(g_report_server.value());
}

void GameApp::BeforeScreenSetupHook()
{
    App::BeforeScreenSetupHook();
    // Set after the base call, so that the configured mode is what remains in the flag.
    mIsWindowed = !g_full_screen.value();
}

// For the language "en" and the folder "data/" the files are "data/properties_en.xml",
// "data/skin_en.xml" and "data/en.xml". Both property files are opened before any skin is made.
// File names, language and screen size are set before create_skin(), which receives only the
// resource manager as an argument.
void GameApp::create_skins()
{
    const std::string& lang = language();
    set_lang_property_file(data_path("properties_" + lang + ".xml"));
    set_property_file(data_path("properties.xml"));
    lang_property_manager()->open(lang_property_file());
    common_property_manager()->open(property_file());

    set_skin_file(data_path("skin_" + lang + ".xml"));
    set_data_prefix(m_data_folder);
    set_language(lang);
    set_text_file(data_path(lang + ".xml"));
    set_resource_list_file(data_path("resources.xml"));
    set_screen_size({g_screen_width.value(), g_screen_height.value()});
    create_skin(resource_manager());
    skin()->load_resources("Init");
    set_common_skin_file(data_path("common_skin.xml"));
    create_common_skin(resource_manager());
}

// Without a session the action is dropped silently, so callers such as do_exit() need no test of
// their own.
void GameApp::send_action(int id)
{
    core::SingleSession* session = m_screen_system ? m_screen_system->session_controller()->session() : nullptr;
    if (!session)
        return;
    logic::GameAction action(id);
    session->packets_sender().send(action);
}

vantr::lumora::ScreenSystem* GameApp::create_screen_system()
{
    auto created = std::make_unique<gui::ScreenSystem>(mWidgetManager.get(), resource_manager(), m_profiles.get(), this);
    // The member has to be set before load_stats(), which looks for the session through it. The
    // game keeps ownership; the caller gets a bare pointer.
    m_screen_system = std::move(created);
    load_stats();
    return m_screen_system.get();
}

// Returns true whatever the base call gives. With the pause sleep on, each pass also waits 10 ms,
// which lowers the processor load.
bool GameApp::RunUntilUpdate()
{
    App::RunUntilUpdate();
    m_playlist->update();
    platform::sleep_ms(m_pause_sleep ? 10 : 0);
    return true;
}

void GameApp::PresentFrame(const Vorn::Rect* rect)
{
    // The cursor is drawn into the screen image before the base class presents it; drawn later, it
    // would miss this frame.
    if (m_screen_system && mDisplay && mDisplay->GetScreenImage()) {
        Vorn::Graphics graphics(mDisplay->GetScreenImage());
        m_screen_system->cursor_manager().draw(graphics);
    }
    App::PresentFrame(rect);
}

void GameApp::GotFocus()
{
    App::GotFocus();
    if (m_screen_system)
        m_screen_system->set_inactive(false);
}

void GameApp::LostFocus()
{
    App::LostFocus();
    if (m_screen_system)
        m_screen_system->set_inactive(true);
}

// Either do_exit() has set the flag, or no screen is left. An empty screen system counts only once
// it is ready and has no changes pending, so a start-up or a change of screens is not taken for
// the end.
bool GameApp::should_quit()
{
    return m_exit || (m_screen_system && m_screen_system->ready() && m_screen_system->empty() &&
                      m_screen_system->no_pending_changes());
}

// True lets the close go ahead, false holds it back. After the question is pushed the answer is
// still false: a confirmed exit comes later, through do_exit() and should_quit().
bool GameApp::on_close_request()
{
    if (!m_screen_system)
        return true;
    screens::Screen* top = m_screen_system->top_screen();
    // While the game starts there is nothing to lose: it closes at once.
    if (dynamic_cast<gui::LoadingScreen*>(top))
        return true;
    // The question is already showing, so another close request must not push it a second time.
    if (dynamic_cast<gui::ConfirmCloseGameScreen*>(top))
        return false;
    gui::ConfirmCloseGameScreen* confirm = m_screen_system->session_controller()->confirm_close_game_screen();
    confirm->set_notify([this] { do_exit(); });
    // A level stands still behind the question; only a cancel lets it go on.
    if (auto* game = dynamic_cast<gui::GameScreen*>(top)) {
        // The cancel callback keeps a bare pointer, so the desktop must exist for as long as the
        // question can be cancelled.
        gui::GameDesktop* desktop = &game->desktop();
        desktop->pause();
        confirm->set_on_cancel([desktop] { desktop->resume(); });
    }
    m_screen_system->push_modal_screen(confirm);
    return false;
}

gui::ScreenSystem* GameApp::game_screen_system() const
{
    return m_screen_system.get();
}

core::Profiles& GameApp::profiles()
{
    return *m_profiles;
}

// Only asks for the end: the flag is seen when should_quit() is next called. It is set even when
// there is no session to receive the two actions.
void GameApp::do_exit()
{
    LogChannel::unnamed_info().entry() << "GameApp::do_exit()" << std::endl;
    m_exit = true;
    send_action(kExitingAction);
    send_action(kGameExitAction);
}

void GameApp::set_pause_sleep(bool on)
{
    m_pause_sleep = on;
}

void GameApp::set_playlist(const std::string& name, bool random)
{
    // Naming the list already in use leaves the music playing and changes only the mode. For a new
    // list the old music stops first, so a failed load leaves silence.
    if (name != m_playlist->file()) {
        m_playlist->stop();
        if (m_playlist->load(name))
            m_playlist->start();
    }
    m_playlist->set_mode(random ? MusicPlaylist::kRandom : MusicPlaylist::kInOrder);
}

void GameApp::stop_music()
{
    m_playlist->stop();
}

void GameApp::on_resources_loaded()
{
    if (!m_screen_system)
        return;
    CursorManager& cursors = m_screen_system->cursor_manager();
    cursors.set_enabled(true);
    EnableCustomCursors(g_custom_cursors.value());
    core::SingleSession* session = m_screen_system->session_controller()->session();
    // Default results are added only where none exist, so the player's own are not mixed with
    // them.
    if (session && session->best_results(1).empty())
        session->add_default_results();
}

const std::string& GameApp::product_name() const
{
    return mProductName;
}

const std::string& GameApp::product_version() const
{
    return mProductVersion;
}

// The reference stays bound to one string. A later call can still fill it if the file could not be
// read before.
const std::string& GameApp::publisher_folder() const
{
    return publisher_value().value();
}

const std::string& GameApp::language() const
{
    return language_value().value();
}

const std::string& GameApp::data_folder() const
{
    return m_data_folder;
}

// A folder from the shipped configuration is taken unchecked; only a value changed by the player's
// copy must lie in a permitted folder. The check uses the normalised form, the one
// set_data_folder() will keep, so that "segment/.." cannot hide where the path leads.
std::string GameApp::data_folder_setting() const
{
    const std::string& text = g_data_path.value();
    const ConfigCopy& config = app_config_copy();
    // The player's copy may name any folder: the property files written
    // below it stay in the game's folders and the player's.
    if (!config.changes(g_data_path.key()) ||
        platform::ProgramFolderFiles::process().holds(DataFolder::normalise(text)))
        return text;
    const std::string shipped = config.shipped_string(g_data_path.key(), kDataFolder);
    LogChannel::unnamed_error().entry() << "data folder '" << text << "' of '" << config.copy_path()
                                        << "' lies outside the program's and the player's folders; '" << shipped
                                        << "' is used" << std::endl;
    return shipped;
}

void GameApp::set_data_folder(const std::string& text)
{
    m_data_folder = DataFolder::normalise(text);
}

// Joins without adding a separator and relies on the trailing slash left by normalise(): "data/"
// and "resources.xml" give "data/resources.xml".
std::string GameApp::data_path(const std::string& name) const
{
    return m_data_folder + name;
}

std::string GameApp::stats_path() const
{
    return Vorn::GetAppDataFolder() + "saves\\stats.dat";
}

// Without a session nothing is written, and an existing file stays as it is.
void GameApp::save_stats() const
{
    if (core::SingleSession* session = m_screen_system ? m_screen_system->session_controller()->session() : nullptr)
        core::StatsFile::save(*session);
}

void GameApp::load_stats()
{
    core::SingleSession* session = m_screen_system ? m_screen_system->session_controller()->session() : nullptr;
    if (!session)
        return;
    // An empty result means there is no damage to note.
    if (std::optional<DamagedFile> damage = core::StatsFile::load(*session))
        note_damaged_file(std::move(*damage));
}

} // namespace vantr::game
