#pragma once

#include "lumora/gui/AnimationData.h"

#include <string>

namespace vantr::lumora {

// The frame table of a strip of trimmed frames, read from the "_anim.dat"
// file beside the image: each frame keeps only its visible rectangle and is
// placed back by its offset.
class AnimationOptimizedData : public AnimationData
{
public:
    // Replaces the table by the file's. False when the file does not exist,
    // and false with an error line naming the file when it is damaged or
    // truncated (the table is then empty): the caller falls back to the
    // image's cels.
    bool load(const std::string& path);
};

} // namespace vantr::lumora
