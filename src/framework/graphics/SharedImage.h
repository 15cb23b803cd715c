#pragma once

#include "framework/graphics/MemoryImage.h"

#include <memory>

namespace Vorn {

class AppImages;

// One entry of the application's shared-image table.
struct SharedImage
{
    std::unique_ptr<MemoryImage> mImage; // none until made or loaded
    int mUseCount = 0;                   // handles that refer to the entry
    AppImages* mOwner = nullptr;         // the table, whose lock guards the count
};

} // namespace Vorn
