#pragma once

namespace Vorn {

// Set by the display whenever it makes a surface: true when the primary
// surface's channel masks order blue below green below red. The surface
// blitters choose their packed channel arithmetic by it.
extern bool gDisplayRGBOrder;

} // namespace Vorn
