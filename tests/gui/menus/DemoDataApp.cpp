#include "DemoDataApp.h"

#include "framework/sound/DSoundManager.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/window/Window.h"
#include "vantr/lumora/ConfigDocument.h"
#include "vantr/lumora/ResourceManager.h"
#include "vantr/lumora/gui/Skin.h"
#include "vantr/lumora/gui/SkinSettings.h"

#include <filesystem>
#include <stdexcept>

namespace menutest {

DemoDataApp::DemoDataApp()
{
    using namespace vantr::lumora;
    platform::register_sound_module();
    m_sound_window = std::make_unique<platform::Window>("Sound", 64, 64);
    mSoundManager = std::make_unique<Vorn::DSoundManager>(m_sound_window.get());
    m_output = platform::SoundOutput::acquire();
    if (m_output)
        m_output->set_hand_driven(true);
    std::filesystem::create_directory_symlink(VANTREL_DEMO_DATA, folder.path() / "data");
    set_skin_file("data/skin_en.xml");
    set_common_skin_file("data/common_skin.xml");
    set_language("en");
    set_text_file("data/en.xml");
    set_resource_list_file("data/resources.xml");
    set_data_prefix("data/");
    set_screen_size({1024, 768});
    create_skin(resource_manager());
    create_common_skin(resource_manager());
    load_group("Init");
}

DemoDataApp::~DemoDataApp()
{
    system.reset();
    mSoundManager.reset();
    // No file of that name: every value goes back to its default.
    vantr::lumora::app_config().load("");
    vantr::lumora::app_config().load_values();
}

void DemoDataApp::load_group(const std::string& group)
{
    if (!vantr::lumora::skin()->load_resources(group))
        throw std::runtime_error("the demo data's group " + group + " does not load");
}

void DemoDataApp::configure(const std::string& key, const std::string& value)
{
    vantr::lumora::app_config().load_values();
    vantr::lumora::app_config().set_string(key, value);
    vantr::lumora::app_config().load_values();
}

} // namespace menutest
