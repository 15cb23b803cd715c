#include "GameApp.h"

#include "core/Profiles.h"
#include "platform/window/Window.h"
#include "vantr/PropertyManager.h"
#include "vantr/lumora/ConfigValueReadOnly.h"
#include "vantr/lumora/MusicPlaylist.h"
#include "vantr/lumora/PropertyManagerRegistry.h"
#include "vantr/lumora/XmlAttributesReader.h"
#include "vantr/lumora/gui/LogoFaderScreen.h"
#include "vantr/lumora/gui/ScreenSystem.h"
#include "vantr/lumora/gui/Skin.h"
#include "vantr/lumora/gui/SkinSettings.h"

#include <string>

using namespace vantr::lumora;

namespace {

const ConfigValueReadOnly<std::string> g_data_folder("data/@path", "Data/");
const ConfigValueReadOnly<std::string> g_playlist("data/@music_playlist", "data/music/playlist.txt");
const ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);
const ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);

constexpr const char* kLogos[] = {"data/logo/publisher.png", "data/logo/publisher2.png", "data/logo/developer.png"};

// "language/@lang" of the data folder's "language_id.xml".
std::string read_language(const std::string& data_folder)
{
    XmlAttributesReader reader;
    reader.load(data_folder + "language_id.xml");
    return reader.get("language/@lang");
}

} // namespace

GameApp::GameApp() : m_profiles(std::make_unique<vantr::game::core::Profiles>()), m_playlist(std::make_unique<MusicPlaylist>())
{
}

GameApp::~GameApp()
{
    m_logos.reset();
    m_screen_system.reset();
    destroy_skin();
    m_playlist->stop();
}

vantr::lumora::ScreenSystem* GameApp::create_screen_system()
{
    m_screen_system = std::make_unique<vantr::lumora::ScreenSystem>(mWidgetManager.get(), resource_manager());
    return m_screen_system.get();
}

void GameApp::InitApp()
{
    App::InitApp();
    create_skins();
    m_playlist->load(g_playlist.value());
    m_playlist->start();
    show_logos();
}

void GameApp::create_skins()
{
    const std::string data = g_data_folder.value();
    const std::string language = read_language(data);
    set_skin_file(data + "skin_" + language + ".xml");
    set_data_prefix(data);
    set_language(language);
    set_text_file(data + language + ".xml");
    set_resource_list_file(data + "resources.xml");
    set_screen_size({g_screen_width.value(), g_screen_height.value()});
    create_skin(resource_manager());
    skin()->load_resources("Init");
    set_common_skin_file(data + "common_skin.xml");
    create_common_skin(resource_manager());

    // The developer's property files live in the data folder.
    set_property_file(data + "properties.xml");
    set_lang_property_file(data + "properties_" + language + ".xml");
    common_property_manager()->open(property_file());
    lang_property_manager()->open(lang_property_file());

    mTitle = skin()->text("menu/window_name");
    if (mMainWindow)
        mMainWindow->set_title(mTitle);
}

// The logos come up with the first tick and go when they end or are skipped.
void GameApp::show_logos()
{
    m_logos = std::make_unique<LogoFaderScreen>(m_screen_system.get());
    for (const char* logo : kLogos)
        m_logos->add_image(skin()->image_by_path(logo));
    m_logos->set_time_step(static_cast<float>(tick_ms()) / 1000.0f);
    m_logos->set_finished_callback([this] {
        if (m_logos->is_top() && m_screen_system->no_pending_changes())
            m_screen_system->pop_screen();
    });
    m_screen_system->push_screen(m_logos.get());
}

bool GameApp::RunUntilUpdate()
{
    App::RunUntilUpdate();
    m_playlist->update();
    return true;
}

bool GameApp::should_quit()
{
    return m_screen_system && m_screen_system->empty() && m_screen_system->no_pending_changes();
}

vantr::game::gui::ScreenSystem* GameApp::game_screen_system() const
{
    return nullptr;
}

vantr::game::core::Profiles& GameApp::profiles()
{
    return *m_profiles;
}

void GameApp::do_exit()
{
}

void GameApp::set_pause_sleep(bool)
{
}

void GameApp::set_playlist(const std::string&, bool)
{
}

void GameApp::stop_music()
{
    m_playlist->stop();
}

void GameApp::on_resources_loaded()
{
}

const std::string& GameApp::product_name() const
{
    return mProductName;
}

const std::string& GameApp::product_version() const
{
    return mProductVersion;
}

const std::string& GameApp::publisher_folder() const
{
    static const std::string none;
    return none;
}

const std::string& GameApp::language() const
{
    static const std::string none;
    return none;
}

const std::string& GameApp::data_folder() const
{
    return m_data_folder;
}

std::string GameApp::data_path(const std::string& name) const
{
    return m_data_folder + name;
}

std::string GameApp::stats_path() const
{
    return {};
}
