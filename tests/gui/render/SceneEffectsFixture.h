#pragma once

// The hall running with the test parts, for the renderers of the scene's
// effects, coins, purse and texts: they are built on its desktop and driven
// by hand with seconds of play, a clock the test owns.

#include "level/LevelScreenFixture.h"

#include "vantr/Box2.h"

#include <memory>

namespace Vorn {
class MemoryImage;
}

namespace scenetest {

class SceneEffects : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override;

    // The answer of the level-end query (action 27): false while something
    // holds the end back.
    bool level_may_end();
    // The player's points.
    int points() const;
    // A transparent image with the opaque white box `box` (right and bottom
    // exclusive).
    static std::shared_ptr<Vorn::MemoryImage> boxed_image(int width, int height, const vantr::math::Box2<int>& box);
};

} // namespace scenetest
