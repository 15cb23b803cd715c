/*
 * Flies a coin from the cursor to the interface's coin target and pays its value to the campaign
 * at most once. The constructor fixes the bent path and the times of the stars; each update then
 * advances the sprite, the path and the trail. Payment happens either when the level closes or in
 * the destructor, whichever comes first, and a zero m_value marks a coin already paid. The desktop
 * must therefore still be usable when a coin is destroyed.
 */
#include "gui/render/CoinRenderer.h"

#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/Interface.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/ExplosionRenderer.h"
#include "gui/render/LevelEndHold.h"
#include "gui/render/PopUpScore.h"
#include "gui/render/SpotRenderer.h"
#include "gui/render/TextRenderer.h"
#include "logic/MotionCurves.h"
#include "logic/ScoreEvent.h"
#include "vantr/Expect.h"
#include "vantr/MathHelpers.h"
#include "lumora/Sounds.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <cmath>
#include <numbers>

namespace vantr::game::gui {

namespace {

constexpr int kLevelClosing = 37;
constexpr char kSkinPath[] = "menu/game/CoinRenderer";
constexpr char kStarsPath[] = "menu/game/CoinRenderer/stars";
constexpr char kExplosionPath[] = "menu/game/CoinRenderer/explosion";
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Turns a centre into a top left corner. The result depends on the image's row count, so mNumRows
// has to be set before this is used.
math::Point2<float> half_cel(const Vorn::MemoryImage& image)
{
    return {float(image.GetCelWidth()) / 2, float(image.GetCelHeight()) / 2};
}

} // namespace

CoinRenderer::CoinRenderer(GameDesktop& desktop, int value)
    : BasicGameRenderer(&desktop, levels_drawing::coin), m_value(value)
{
    plane = levels_drawing::overlay_plane;
    lumora::Skin& skin = *lumora::common_skin();
    // Speed and acceleration each get their own random factor from 0.75 to 1.25, so coins launched
    // together spread out: a skin speed of 400 gives 300 to 500.
    m_speed0 = skin.float_value(kSkinPath, "speed") * (0.75f + 0.5f * math::random_unit());
    m_speed = m_speed0;
    m_acceleration = skin.float_value(kSkinPath, "acceleration") * (0.75f + 0.5f * math::random_unit());

    const math::Point2<float> s = desktop.cursor_position_f();
    // Without an interface the target is the start itself, which leaves a path of no length that
    // ends at once.
    const math::Point2<float> e = desktop.interface() ? desktop.interface()->coin_target({0, 0}) : s;
    const math::Vector2<float> d = e - s;
    // The normal is as long as the path, so the bend grows with the distance. From (0, 0) to (100,
    // 0) the normal is (0, -100); with k = 0.5 and g = 0.25 the coin passes through (50, -25).
    const math::Vector2<float> n{d.y, -d.x};
    const float g = 0.5f * math::random_unit() - 0.25f;
    const float k = 0.4f + 0.2f * math::random_unit();
    const math::Point2<float> q = s + d * k + n * g;
    // A skin without speed sends the coin straight to its end.
    const float t1 = m_speed0 > 0 ? math::length(q - s) / m_speed0 : 0.0f;
    // Both legs are timed as if the coin kept its starting speed; update() brings in the
    // acceleration by stretching the time step.
    const float t2 = m_speed0 > 0 ? t1 + math::length(e - q) / m_speed0 : 0.0f;
    logic::MotionCurves curves;
    curves.positions = {{0.0f, s}, {t1, q}, {t2, e}};
    m_curves.set_curves(curves);

    m_image = desktop.image_cache().load_image("data/gui/images/coin", true);
    if (m_image) {
        if (!skin.value_exist(kSkinPath, "coin_num_rows"))
            expect_failed("common_skin().value_exist(skin_path, \"coin_num_rows\")");
        m_image->mNumRows = std::max(1, skin.int_value_or(kSkinPath, "coin_num_rows", 1));
        m_spot.set_image(m_image.get());
        m_spot.set_loop(true);
        m_spot.set_play_time(skin.float_value(kSkinPath, "animation_time"));
        m_spot.play();
    } else {
        expect_failed("image");
    }

    // A span of 1.2 seconds at 20 stars per second gives 24 stars at random times. The span is
    // path time while the trail runs on real time, so a coin that speeds up can arrive before its
    // last stars are due.
    const auto [first, last] = m_curves.range();
    const float span = std::max(0.0f, last - first);
    const int count = int(span * skin.float_value(kStarsPath, "stars_per_sec"));
    for (int i = 0; i < count; ++i)
        m_emissions.insert(m_trail.elapsed() + math::random_unit() * span);

    hold_level_end(m_client, desktop);
    // The handler holds a bare this, which would still point at the old object if a coin could be
    // copied.
    m_client.connect(kLevelClosing, [this](logic::GameAction&) { on_level_closing(); });
    lumora::play_sound("data/sound/game/Purse/coin_start");
}

// A coin destroyed in mid-flight still pays, but the score, burst and sound are kept for one that
// reached its end. A value of zero means the closing level took it already, and nothing is shown.
CoinRenderer::~CoinRenderer()
{
    if (m_value == 0)
        return;
    // credit() clears m_value, so the amount for the score is copied first.
    const int value = m_value;
    credit();
    if (m_curves.curves().positions.empty() || !m_curves.finished())
        return;
    const math::Point2<float> end = m_curves.curves().positions.back().second;
    const math::Point2<int> at{int(end.x), int(end.y)};
    auto popup = make_pop_up_score(*desktop, value, at);
    popup->set_lets_level_end(false);
    desktop->add_renderer(popup);
    desktop->add_renderer(make_explosion(*desktop, end, kExplosionPath));
    lumora::play_sound("data/sound/game/Purse/coin_finish");
}

// The value is cleared even when there is no player or progress to receive it, so a later call
// cannot pay it.
void CoinRenderer::credit()
{
    if (core::CampaignPlayer* player = desktop->player(); player && player->progress())
        player->progress()->inc_score(m_value, logic::take_coins);
    m_value = 0;
}

void CoinRenderer::on_level_closing()
{
    if (m_value != 0)
        credit();
}

// A coin without a picture is over at once; its destructor still credits the value.
bool CoinRenderer::finished() const
{
    return m_curves.finished() || !m_image;
}

void CoinRenderer::update(float seconds)
{
    m_speed += seconds * m_acceleration;
    m_spot.update(seconds);
    // The path is timed for m_speed0, so the step is scaled by the current speed over it. Starting
    // at 400 with an acceleration of 800, a step of 0.1 first raises the speed to 480 and then
    // moves the path by 0.12.
    m_curves.update(m_speed0 > 0 ? seconds * m_speed / m_speed0 : seconds);
    if (!m_curves.curves().positions.empty() && m_image)
        m_spot.set_fractional_position(m_curves.position() - half_cel(*m_image));
    m_trail.update(seconds);
    // The set is sorted, so only its front needs testing. Stars that fall due within one step all
    // leave from the coin's present position.
    while (!m_emissions.empty() && *m_emissions.begin() <= m_trail.elapsed()) {
        m_emissions.erase(m_emissions.begin());
        emit_star();
    }
}

void CoinRenderer::emit_star()
{
    lumora::Skin& skin = *lumora::common_skin();
    const float a = math::random_unit() * kTwoPi;
    // Velocity and acceleration share this direction, so a star flies in a straight line; its
    // starting angle is drawn separately.
    const math::Vector2<float> direction{std::cos(a), std::sin(a)};
    const ImageCache::Image image = desktop->image_cache().load_image(skin.string(kStarsPath, "fname"), true);
    if (!image)
        return;
    image->mNumRows = std::max(1, skin.int_value(kStarsPath, "num_rows"));
    const float play_time = skin.float_value(kStarsPath, "play_time");
    SpotRenderer::Motion motion;
    motion.centre = m_curves.position();
    motion.angle = math::random_unit() * kTwoPi;
    motion.velocity = direction * skin.float_value(kStarsPath, "speed_abs");
    motion.acceleration = direction * skin.float_value(kStarsPath, "accel");
    m_trail.add(m_trail.elapsed(), std::make_shared<SpotRenderer>(image, motion, 0.0f, play_time, play_time, true,
                                                                  levels_drawing::star, false, true));
}

void CoinRenderer::draw(Vorn::Graphics& graphics)
{
    m_spot.draw(&graphics);
}

void CoinRenderer::draw_underlay(Vorn::Graphics& graphics)
{
    m_trail.draw(graphics);
}

} // namespace vantr::game::gui
