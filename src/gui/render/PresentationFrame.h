#pragma once

#include "vantr/Dimensions2.h"

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
struct PresentationData;
}

namespace vantr::game::gui {

// The frame size of a presentation's picture as the object drawer lays it
// out: the picture's cel rows set to the presentation's, the frames taken
// from the skin's animation data. (0, 0) without a skin.
math::Dimensions2<int> presentation_frame_size(Vorn::MemoryImage& image, const logic::PresentationData& data);

} // namespace vantr::game::gui
