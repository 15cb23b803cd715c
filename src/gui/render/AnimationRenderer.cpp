/*
 * Plays an object's animation once at a place of the level. The constructor looks the presentation
 * up in the catalogue, gives its image to the spot and starts it. Each update advances the spot
 * and then positions it anew, and draw paints it where the last update put it. The renderer is
 * finished as soon as the spot stops playing.
 */
#include "gui/render/AnimationRenderer.h"

#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "logic/PresentationData.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.AnimationRenderer", LogChannel::kInfo, 0);
constexpr float kDefaultFrameTime = 0.1f;

} // namespace

AnimationRenderer::AnimationRenderer(GameDesktop& desktop, const std::string& presentation,
                                     const logic::PlacePosition& position, float play_time)
    : BasicGameRenderer(&desktop, position.level()), m_position(position)
{
    plane = position.plane_index();
    const logic::ObjsDataManager* catalogue = desktop.game().objs_data_manager().get();
    if (!VANTR_EXPECT(catalogue && catalogue->presentation_exists(presentation)))
        return;
    m_presentation = catalogue->presentation_data(presentation);
    const ImageCache::Image image = desktop.image_cache().obj_image(presentation);
    if (!image)
        return;
    // A row count of 0 or less in the data becomes one row.
    image->mNumRows = std::max(1, m_presentation->num_rows);
    m_spot.set_image(image.get());
    m_spot.set_loop(false);
    // Without a play time each frame shows for the spot's default frame
    // time, and the run lasts until the last frame has shown.
    m_spot.set_play_time(play_time > 0.0f ? play_time : kDefaultFrameTime * float(m_spot.frame_count()));
    m_spot.play();
}

bool AnimationRenderer::finished() const
{
    return !m_spot.is_playing();
}

void AnimationRenderer::update(float seconds)
{
    m_spot.update(seconds);
    // The place is converted anew on each update, so the spot moves with the scene. The junction
    // point is the point of the picture that lands on the place: a place at (200, 150) and a
    // junction of (20, 30) put the spot at (180, 120).
    const math::Point2<float> at = level_position(desktop->game(), m_position);
    m_spot.set_position({int(at.x - m_presentation->junction_point.x), int(at.y - m_presentation->junction_point.y)});
}

void AnimationRenderer::draw(Vorn::Graphics& graphics)
{
    m_spot.draw(&graphics);
}

} // namespace vantr::game::gui
