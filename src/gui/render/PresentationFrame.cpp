#include "gui/render/PresentationFrame.h"

#include "logic/PresentationData.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

math::Dimensions2<int> presentation_frame_size(Vorn::MemoryImage& image, const logic::PresentationData& data)
{
    lumora::Skin* skin = lumora::skin();
    if (!skin)
        return {};
    // The frame table the skin keeps for the picture's file follows the
    // rows the picture has when it is first asked for.
    image.mNumRows = std::max(1, data.num_rows);
    return skin->animation_data(image)->frame_size();
}

} // namespace vantr::game::gui
