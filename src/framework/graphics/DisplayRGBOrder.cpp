/*
 * Holds the channel-order flag, which starts out false.
 */
#include "framework/graphics/DisplayRGBOrder.h"

namespace Vorn {

bool gDisplayRGBOrder = false;

} // namespace Vorn
