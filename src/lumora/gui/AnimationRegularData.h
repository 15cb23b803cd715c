#pragma once

#include "lumora/gui/AnimationData.h"

namespace Vorn {
class Image;
}

namespace vantr::lumora {

// The frame table of a strip cut into the image's own cel grid: frames of
// one size without offsets, column by column (a one-row strip runs left to
// right, a one-column strip top to bottom).
class AnimationRegularData : public AnimationData
{
public:
    explicit AnimationRegularData(Vorn::Image& image);
};

} // namespace vantr::lumora
