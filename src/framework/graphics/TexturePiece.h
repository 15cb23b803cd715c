#pragma once

#include <memory>

namespace platform {
class Texture3D;
}

namespace Vorn {

// One texture of an image's texture grid and its size in texels.
struct TexturePiece
{
    std::shared_ptr<platform::Texture3D> mTexture; // none before creation
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace Vorn
