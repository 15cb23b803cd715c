#pragma once

// The level screen on the demo hall with the session's player files in a
// folder of the test's own, so that automatic saves, restart snapshots and
// results are written and read as in the game.

#include "LevelScreenFixture.h"

#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace leveltest {

class LevelSavesFixture : public LevelScreenFixture
{
protected:
    void SetUp() override
    {
        user_data_folder = user_folder.path().string() + "/";
        LevelScreenFixture::SetUp();
    }

    // The hall pushed and ticked until its loading screen is gone (and the
    // pause screen of a restored level has come up).
    void open_hall() { open_level(hall()); }
    void open_level(const vantr::game::core::LevelLocation& level)
    {
        screen = std::make_shared<vantr::game::gui::GameScreen>(app.system.get(), level);
        controller->push_screen(screen);
        settle_level();
    }
    // Ticks until the level, started or restarted, runs: the loading screen
    // stays up for a least time of the real clock.
    void settle_level()
    {
        tick_until([this] {
            return desktop().is_prepared() && desktop().is_enabled() && app.system->no_pending_changes();
        });
        settle();
    }

    // The file layer takes a backslash as a separator; the tests' own file
    // functions do not.
    static std::string native(std::string path)
    {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    // The files of a folder by their path there, with their bytes: only those
    // directly in it unless `recursive`.
    static std::map<std::string, std::string> files_in(const std::string& folder, bool recursive = false)
    {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> files;
        const auto take = [&](const fs::directory_entry& entry) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).string()] = testsupport::read_file(entry.path());
        };
        if (!fs::is_directory(folder))
            return files;
        if (recursive)
            std::for_each(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator(), take);
        else
            std::for_each(fs::directory_iterator(folder), fs::directory_iterator(), take);
        return files;
    }

    testsupport::TempDir user_folder;
};

} // namespace leveltest
