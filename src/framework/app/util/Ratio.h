#pragma once

#include "framework/graphics/AspectRatio.h"

namespace Vorn {

// The toolkit and the application keep their ratios in the display's type:
// numerator and denominator in lowest terms, 1/1 until set.
using Ratio = AspectRatio;

} // namespace Vorn
