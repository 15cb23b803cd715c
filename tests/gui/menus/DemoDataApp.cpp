#include "DemoDataApp.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/sound/DSoundManager.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/window/Window.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ResourceManager.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <filesystem>
#include <stdexcept>

namespace menutest {

namespace {

// One sound manager on a headless window, its mixer run only by hand.
Vorn::DSoundManager& shared_sound_manager()
{
    static const std::shared_ptr<platform::SoundOutput> output = [] {
        platform::register_sound_module();
        auto acquired = platform::SoundOutput::acquire();
        if (acquired)
            acquired->set_hand_driven(true);
        return acquired;
    }();
    static platform::Window window("Sound", 64, 64);
    static Vorn::DSoundManager manager(&window);
    return manager;
}

namespace fs = std::filesystem;

// Links every entry of `from` into the new folder `to`, but for the entry
// `own`, which is left for the caller.
void link_all_but(const fs::path& from, const fs::path& to, const fs::path& own)
{
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path name = entry.path().filename();
        if (name == own)
            continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), to / name);
        else
            fs::create_symlink(entry.path(), to / name);
    }
}

// The demo data as "data" below `folder`, linked but for its objects
// folder, which the editor writes (the masks file): that one is a copy of
// the test's own, so that no test changes the data the others read.
void stage_demo_data(const fs::path& folder)
{
    const fs::path demo = VANTREL_DEMO_DATA;
    link_all_but(demo, folder / "data", "logic");
    link_all_but(demo / "logic", folder / "data" / "logic", "objects");
    fs::copy(demo / "logic" / "objects", folder / "data" / "logic" / "objects", fs::copy_options::recursive);
}

} // namespace

DemoDataApp::DemoDataApp(const std::string& manifest)
{
    using namespace vantr::lumora;
    // Every value at its default, as a start without configuration files has them.
    app_config().load("");
    app_config().load_values();
    mSoundManager.reset(&shared_sound_manager());
    stage_demo_data(folder.path());
    set_skin_file("data/skin_en.xml");
    set_common_skin_file("data/common_skin.xml");
    set_language("en");
    set_text_file("data/en.xml");
    if (!manifest.empty())
        testsupport::write_file(folder.path() / "resources.xml", manifest);
    set_resource_list_file(manifest.empty() ? "data/resources.xml" : "resources.xml");
    set_data_prefix("data/");
    set_screen_size({1024, 768});
    create_skin(resource_manager());
    create_common_skin(resource_manager());
    load_group("Init");
}

DemoDataApp::~DemoDataApp()
{
    system.reset();
    // The adapter's table of playing sounds outlives an application: the
    // manager it points into stays for the whole test program. It is left
    // as a fresh one would be: the table lets go of this application's
    // sounds, and the ids its groups loaded are freed here, as the resource
    // manager, gone later, finds no manager to free them in.
    vantr::lumora::release_sound_handles();
    mSoundManager->ReleaseAllInstances();
    mSoundManager->ReleaseAllSounds();
    mSoundManager.release();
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

bool shows(Vorn::MemoryImage& image, int x, int y, std::uint32_t rgb)
{
    const std::uint32_t found = image.GetBits()[y * image.GetWidth() + x];
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((found >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        if (a - b > 1 || b - a > 1)
            return false;
    }
    return true;
}

} // namespace menutest
