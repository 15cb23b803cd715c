#pragma once

#include "InputScript.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace maintest {

// Values of the application configuration ("debug/@cheating", "1") that a
// run takes on top of its file, as a developer sets them.
using AppSettings = std::vector<std::pair<std::string, std::string>>;

// One run of the game's application in the test's process, driven by a
// script through the real input path and recorded as a demo, with the
// developer keys on so that F11 takes screenshots. The player's folder
// holds what an earlier run left (see `start_afresh`).
struct RecordedRun
{
    int updates = 0;
    int exit_code = -1;
    std::string failure;                  // a wait of the script that never ended, a look that drew a random number
    bool script_done = false;             // every step was taken, without failure
    int script_done_update = -1;          // the update of its last step
    std::vector<std::string> screenshots; // PNG files, in order
    std::string log;                      // what the process log gained meanwhile (windows-1251)

    // Runs `script` in a program folder of the demo data, recording to
    // `demo`; with `archive` (an archive's bytes) the folder holds that
    // archive in place of the demo's.
    static RecordedRun record(InputScript script, const std::string& demo, const AppSettings& settings = {},
                              const std::string& archive = {});
};

// The player's folder of the game's files in this process, and its part
// below the application data folder ("Vantrel58/<product>/<publisher>").
std::filesystem::path player_folder();
std::string player_folder_below_app_data();
// Removes what earlier runs left in the player's folder, all but a user
// configuration asking for a window, with 3D or without: a first start.
void start_afresh(bool acceleration_3d = false);

} // namespace maintest
