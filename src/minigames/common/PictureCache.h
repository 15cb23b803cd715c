#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::minigames {

// A mini-game's own pictures by file path (without extension): each is
// loaded once through the main skin, bypassing the skin's cache, and kept
// until the game clears it. A path that does not load is remembered as
// empty and not tried again.
class PictureCache
{
public:
    PictureCache();
    ~PictureCache();

    // Empty when the picture does not load.
    std::shared_ptr<Vorn::MemoryImage> get(const std::string& path);
    void clear();

private:
    std::map<std::string, std::shared_ptr<Vorn::MemoryImage>> m_pictures;
};

} // namespace vantr::minigames
