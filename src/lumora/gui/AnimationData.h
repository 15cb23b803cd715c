#pragma once

#include "vantr/Dimensions2.h"
#include "lumora/gui/AnimationFrame.h"

#include <string>
#include <vector>

namespace vantr::lumora {

// The frame table of an animation strip (one image holding every frame):
// the frame count, the size of a whole frame, and each frame's rectangle in
// the strip with the offset it is drawn at. Shared between the skin's cache
// and the spots that play it.
class AnimationData
{
public:
    virtual ~AnimationData();

    virtual int frame_count() const;
    virtual const math::Dimensions2<int>& frame_size() const;
    // An index past the table gives an empty frame, so a spot whose time
    // runs past the end draws nothing.
    virtual const AnimationFrame& frame(unsigned index) const;

    // The frame file beside an image: its path without extension + "_anim.dat".
    static std::string data_file_name(const std::string& image_path);

protected:
    std::vector<AnimationFrame> m_frames;
    math::Dimensions2<int> m_frame_size{0, 0};
};

} // namespace vantr::lumora
