/*
 * Fades in a placed trophy with its stars and settles which trophy of a group stays visible.
 * Rivals find each other through messages: a new renderer announces itself, those already there
 * answer through the shared payload, and the one with the lower order drops its image. Dropping
 * the image is also what makes a renderer finished, so an unbeaten trophy stays for as long as its
 * owner keeps it. A second message only hides the image for one drawing.
 */
#include "gui/render/TrophyAppearRenderer.h"

#include "core/SingleSession.h"
#include "gui/level/GameActionData_Trophy.h"
#include "gui/render/FadedImage.h"
#include "gui/app/ImageHelpers.h"
#include "gui/render/OutlineStars.h"
#include "gui/render/SkinImage.h"
#include "logic/GameAction.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

using lumora::ConfigValueReadOnly;

namespace {

constexpr int kTrophyAppear = 38;
constexpr int kTrophyCheck = 39;

// The take effect's settings, shared with the level's take effect.
const ConfigValueReadOnly<float> g_stars_interval("effect_take_obj/@stars_interval", 1.0f);
const ConfigValueReadOnly<float> g_star_life_time("effect_take_obj/@star_life_time", 1.0f);
const ConfigValueReadOnly<unsigned> g_stars_num_max("effect_take_obj/@stars_num_max", 200);

int order_of(const core::Trophy& trophy)
{
    // The second part of the id ranks the trophies within a group; the higher one wins.
    return trophy.id.second;
}

// The payload when it is about a trophy of the same group as `own`; a
// trophy of no group replaces none.
GameActionData_Trophy* same_trophy(logic::GameAction& action, const core::Trophy& own)
{
    auto data = action.data<GameActionData_Trophy>();
    if (!data || own.group.empty() || data->trophy.group != own.group)
        return nullptr;
    // Trophies of one group are expected to share a slot, since they replace one another in the
    // same place.
    if (core::Trophy::slot_index(own.id) != core::Trophy::slot_index(data->trophy.id))
        expect_failed("Trophy::slot_index(m_trophy.id) == Trophy::slot_index(data->trophy.id)");
    // The plain pointer relies on the action holding the payload, so it must not be kept beyond
    // the handler.
    return data.get();
}

} // namespace

TrophyAppearRenderer::TrophyAppearRenderer(core::SingleSession& session, const core::Trophy& trophy,
                                           EffectTimeline stars, std::shared_ptr<Vorn::MemoryImage> image,
                                           const math::Point2<int>& position, int level, float alpha)
    : BasicRenderer(level), m_trophy(trophy), m_image(std::move(image)), m_alpha(alpha), m_position(position),
      m_stars(std::move(stars))
{
    m_client.set_sender(&session.packets_sender());
    // The handlers are connected before the announcement, so this renderer can answer later ones.
    // Should its own announcement reach it too, the orders are equal and its image stays.
    m_client.connect(kTrophyAppear, [this](logic::GameAction& action) { on_trophy_appear(action); });
    m_client.connect(kTrophyCheck, [this](logic::GameAction& action) { on_trophy_check(action); });
    auto data = std::make_shared<GameActionData_Trophy>(trophy);
    logic::GameAction announce(kTrophyAppear, data);
    m_client.send(announce);
    // The answers are read right after sending, so the other handlers must have run by then. If
    // order 1 is announced while order 2 is in place, the older renderer raises max_item_index to
    // 2 and the new one gives up its image.
    if (order_of(m_trophy) < data->max_item_index)
        m_image.reset();
}

void TrophyAppearRenderer::on_trophy_appear(logic::GameAction& action)
{
    GameActionData_Trophy* data = same_trophy(action, m_trophy);
    if (!data)
        return;
    // A lower order yields to the newcomer; a higher one reports itself so that the newcomer
    // yields. With equal orders neither drops its image.
    if (order_of(m_trophy) < order_of(data->trophy))
        m_image.reset();
    else if (order_of(m_trophy) > data->max_item_index)
        data->max_item_index = order_of(m_trophy);
}

void TrophyAppearRenderer::on_trophy_check(logic::GameAction& action)
{
    GameActionData_Trophy* data = same_trophy(action, m_trophy);
    // The flag lasts for one draw, so a preview has to repeat its check before every frame to keep
    // this trophy hidden.
    if (data && order_of(m_trophy) < order_of(data->trophy))
        m_skip_frame = true;
}

void TrophyAppearRenderer::update(float seconds)
{
    m_stars.update(seconds);
    // The fade runs at 255 a second, so from alpha 0 the trophy is opaque after one second.
    m_alpha = std::min(255.0f, m_alpha + seconds * 255);
}

void TrophyAppearRenderer::draw(Vorn::Graphics& graphics)
{
    // The stars are drawn before the tests below, so they show even when the trophy itself is
    // skipped or has been replaced.
    m_stars.draw(graphics);
    if (m_skip_frame) {
        m_skip_frame = false;
        return;
    }
    if (!m_image)
        return;
    draw_faded_image(graphics, *m_image, m_position, m_alpha);
}

std::shared_ptr<TrophyAppearRenderer> make_trophy_appear_effect(core::SingleSession& session,
                                                                const core::Trophy& trophy,
                                                                const std::shared_ptr<Vorn::MemoryImage>& image,
                                                                const math::Point2<int>& position, int level)
{
    EffectTimeline stars;
    // Without an image there is no outline to set stars on, and the renderer made below is
    // finished from the start.
    if (image) {
        // The frame covers the whole image from its own origin; the place in the room is passed
        // separately.
        const lumora::AnimationFrame whole = rect_at_origin({image->GetWidth(), image->GetHeight()});
        stars = OutlineStars::still_stars(*image, whole, {float(position.x), float(position.y)},
                                          skin_image("effect_take_obj"), g_stars_interval.value(),
                                          g_stars_num_max.value(), g_star_life_time.value());
    }
    return std::make_shared<TrophyAppearRenderer>(session, trophy, std::move(stars), image, position, level, 0.0f);
}

} // namespace vantr::game::gui
