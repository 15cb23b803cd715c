/*
 * Sets the process up for a game made inside it: message boxes get an answerer, a temporary folder
 * gets the archive, and the current folder and module path are moved there. The destructor puts
 * both paths back and clears the answerer.
 */
#include "GameInProcess.h"

#include "framework/resources/AppDataFolder.h"
#include "main/GameApp.h"
#include "platform/files/Folders.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <string>

namespace maintest {

GameInProcess::GameInProcess(const std::string& archive)
    : m_old_folder(std::filesystem::current_path()), m_old_module(platform::module_path())
{
    // Set before name_game_folders, which may make a game of its own.
    platform::set_message_box_answerer([](const platform::MessageBoxRequest& request) {
        return platform::default_message_box_answer(request.flags);
    });
    name_game_folders();
    if (archive.empty())
        std::filesystem::copy_file(VANTREL_DEMO_PAK, folder.path() / "main.pak");
    else
        testsupport::write_file(folder.path() / "main.pak", archive);
    // The application mounts the archive of the current folder as it is made.
    std::filesystem::current_path(folder.path());
    // Only the folder changes; the program keeps its file name.
    platform::set_module_path((folder.path() / std::filesystem::path(platform::program_path()).filename()).string());
}

GameInProcess::~GameInProcess()
{
    platform::set_module_path(m_old_module);
    platform::set_message_box_answerer({});
    // Done in the destructor's body, before the member `folder` is destroyed, so the process does
    // not stand in a removed folder.
    std::filesystem::current_path(m_old_folder);
}

void GameInProcess::name_game_folders()
{
    // A static's initializer runs once, so later calls do nothing.
    static const bool named = [] {
        if (!Vorn::GetAppDataFolder().empty())
            return true;
        // A home of the process's own, whatever this machine's user keeps.
        static const testsupport::TempDir home;
        // Must precede the first GameApp. The home is static because its path stays in use after
        // this call, unlike the demo folder's.
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        const testsupport::TempDir demo;
        std::filesystem::copy_file(VANTREL_DEMO_PAK, demo.path() / "main.pak");
        const std::filesystem::path old_folder = std::filesystem::current_path();
        std::filesystem::current_path(demo.path());
        {
            const vantr::game::GameApp named;
        }
        std::filesystem::current_path(old_folder);
        return true;
    }();
    (void)named;
}

} // namespace maintest
