#pragma once

#include <filesystem>

// The tutor's art and sound, below the staging folder `data`: the two
// tooltip frames under "images/controls/" ("tutor_tooltip.png", 32 x 32
// with 8-pixel borders; "tutor_tooltip_pointer.png", 64 x 64, its tail in
// the lower right corner pointing down 20 pixels in from the right edge),
// the five regions a lesson leaves undarkened under "Gui/images/" (soft
// light shapes over the panel's ghosts meter, clock, score, task list and
// bonus task) and the lesson's chime "sound/game/lesson.wav".
void MakeDemoTutor(const std::filesystem::path& data);
