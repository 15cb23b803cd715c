#pragma once

#include "core/LevelGraphDescriptor.h"
#include "vantr/Expect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vantr::game::core {

// A chapter of the campaign: the background of the campaign screen while
// it is the player's first unfinished chapter, and its levels (kept by the
// kinds, one per campaign kind).
class ChapterDescriptor
{
public:
    virtual ~ChapterDescriptor();

    // Reads "background" under `path`; false when it is missing, which ends
    // the campaign's chapters. The kinds then read their levels.
    virtual bool load(const lumora::XmlAttributesReader& map, const std::string& path);

    virtual std::size_t levels_num() const = 0;
    // Level `index`; a number beyond the levels is logged and gives the
    // empty level.
    virtual const LevelDescriptor& level(std::size_t index) const = 0;

    std::string background;

protected:
    // Appends the levels "level0", "level1" ... under `path` up to the first
    // that does not load.
    template <class Level>
    static void load_levels(const lumora::XmlAttributesReader& map, const std::string& path,
                            std::vector<Level>& levels)
    {
        for (int l = 0;; ++l) {
            Level level;
            if (!level.load(map, path + "/level" + std::to_string(l)))
                return;
            levels.push_back(std::move(level));
        }
    }

    template <class Level>
    static const Level& level_in(const std::vector<Level>& levels, std::size_t index)
    {
        if (!VANTR_EXPECT(index < levels.size()))
            return LevelGraphDescriptor::none();
        return levels[index];
    }
};

} // namespace vantr::game::core
