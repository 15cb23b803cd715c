#pragma once

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::lumora {

class BasicScreen;

// A picture of the screen's root control and everything in it, drawn even
// while the root is hidden (as it is during a push effect). The modal layer
// and other top-level widgets are not part of it.
std::unique_ptr<Vorn::MemoryImage> create_screen_image(BasicScreen* screen);

} // namespace vantr::lumora
