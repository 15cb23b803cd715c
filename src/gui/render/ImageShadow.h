#pragma once

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::lib {

// A black silhouette of the image: every pixel's alpha becomes
// (its alpha × `alpha`) >> 8, so an opaque pixel under 128 gives 127.
std::shared_ptr<Vorn::MemoryImage> make_shadow(Vorn::MemoryImage& image, int alpha);

} // namespace vantr::game::lib
