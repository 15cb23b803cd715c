/*
 * Starts the level screen and its hall before each test, and supplies a level-end query, the score
 * and box-shaped images to the tests.
 */
#include "SceneEffectsFixture.h"

#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/level/GameDesktop.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Bool.h"
#include "logic/GamePacketSender.h"

#include "framework/graphics/MemoryImage.h"

namespace scenetest {

void SceneEffects::SetUp()
{
    LevelScreenFixture::SetUp();
    start_hall();
}

bool SceneEffects::level_may_end()
{
    auto data = std::make_shared<vantr::game::logic::GameActionData_Bool>();
    data->value = true;
    vantr::game::logic::GameAction query(27, data);
    // The answer is read from data as soon as send returns, so true stands unless a handler writes
    // false during the send.
    desktop().session().packets_sender().send(query);
    return data->value;
}

int SceneEffects::points() const
{
    return progress().score(1);
}

std::shared_ptr<Vorn::MemoryImage> SceneEffects::boxed_image(int width, int height,
                                                             const vantr::math::Box2<int>& box)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(width, height);
    image->Clear();
    std::uint32_t* bits = image->GetBits();
    // Nothing is clipped here: the box must lie inside the image. {3, 3, 5, 4} paints two pixels,
    // (3, 3) and (4, 3).
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            bits[y * width + x] = 0xFFFFFFFF;
    image->BitsChanged();
    return image;
}

} // namespace scenetest
