#pragma once

#include <cstdint>
#include <vector>

namespace Vorn {

// The main window's icon, built into the program: a magnifying glass over
// a transparent ground, kSize x kSize A8R8G8B8 pixels, rows top first.
class MainWindowIcon
{
public:
    static constexpr int kSize = 32;

    static const std::vector<uint32_t>& Pixels();
};

} // namespace Vorn
