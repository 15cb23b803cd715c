/*
 * Turns a table of cues into WAV files, one swept tone per row. A new sound needs only a new row,
 * since the loop in MakeDemoLevelPlay takes both file name and tone from it.
 */
#include "DemoLevelPlay.h"

#include "SweptTone.h"
#include "WaveWriter.h"

#include <string>

namespace fs = std::filesystem;

namespace {

struct Cue
{
    // The path below "sound/game" without its extension; it may hold folders, as
    // "BonusTask/success" does.
    const char* name;
    double seconds;
    double from_hz;
    double to_hz;
    // Passed on as SweptTone's last argument; the rows keep it between 0.4 and 0.5 of the cue's
    // length.
    double decay;
};

// Rising cues for what goes well, falling ones for what goes wrong.
constexpr Cue kCues[] = {
    {"game_level_complete_0", 1.0, 523.0, 1046.0, 0.5},
    {"game_level_complete_1", 1.0, 392.0, 1175.0, 0.5},
    {"take_obj", 0.25, 880.0, 1320.0, 0.1},
    {"take_obj_to_inventory", 0.3, 660.0, 990.0, 0.12},
    {"bad_click", 0.2, 220.0, 160.0, 0.08},
    {"foul", 0.35, 260.0, 130.0, 0.15},
    {"fairy_appear", 0.6, 1400.0, 2200.0, 0.3},
    {"tip", 0.4, 990.0, 1480.0, 0.2},
    {"light_source_changed", 0.3, 300.0, 600.0, 0.15},
    {"dyn_obj_unlock", 0.35, 500.0, 750.0, 0.15},
    {"compound_obj_changed", 0.25, 600.0, 700.0, 0.1},
    {"BonusTask/success", 0.6, 700.0, 1400.0, 0.3},
    {"BonusTask/fail", 0.6, 500.0, 250.0, 0.3},
    {"BonusTask/appear", 0.4, 400.0, 800.0, 0.2},
    {"BonusTask/disappear", 0.4, 800.0, 400.0, 0.2},
    {"BonusTask/element_cross", 0.2, 1200.0, 900.0, 0.08},
    {"TasksList/DisappearanceByBrush/image_appear", 0.3, 700.0, 1050.0, 0.15},
    {"TasksList/DisappearanceByBrush/brush", 0.6, 1800.0, 600.0, 0.3},
};

} // namespace

void MakeDemoLevelPlay(const fs::path& data)
{
    for (const Cue& cue : kCues)
        WriteWave(data / "sound/game" / (std::string(cue.name) + ".wav"),
                  SweptTone(cue.seconds, cue.from_hz, cue.to_hz, cue.decay));
}
