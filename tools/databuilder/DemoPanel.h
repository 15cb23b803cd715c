#pragma once

#include <filesystem>

// The in-level panel's art and sounds, below the staging folder `data`:
// under "Gui/Backgrounds/" the panel's background (1024 x 100, its top
// corners cut away so the scene shows through), the overlay "interface1"
// over the ghost meter and the differences "frame"; under "Gui/Buttons/"
// the tip button's six
// looks and its disabled one, the "tip-progress" strip (10 frames in rows)
// and the panel buttons' looks; under "Gui/images/" the "bonus_task" sheet
// with its "bonus_task_item_cross" stroke and the meter's "ghost"; under
// "Gui/Effects/TaskElementDisappearance/" the wiping brush and its two
// recorded strokes (the sounds of the bonus task and the task list are the
// level's, with the other cues of play).
void MakeDemoPanel(const std::filesystem::path& data);
