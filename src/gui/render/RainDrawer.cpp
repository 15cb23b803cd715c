/*
 * Turns the alpha of a mask into a table of weighted landing points once, in the constructor, and
 * then runs rain from it. update() spawns the drops that are due through start_drop(), moves the
 * falling ones and erases those whose splash has ended; draw() only reads that state. A drop's
 * whole path is fixed when it starts, so later updates advance just one distance along it. A
 * missing mask leaves the table empty, and update() then spawns nothing.
 */
#include "gui/render/RainDrawer.h"

#include "gui/render/DrawerSource.h"
#include "logic/PresentationData.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cmath>

namespace vantr::game::gui {

namespace {

// rand() * 32767 + rand() reaches at most this.
constexpr std::uint64_t kRand32Max = 1073709056u;

std::uint64_t rand_32()
{
    // The two results act as digits in base 32767: 2 followed by 5 gives 2 * 32767 + 5 = 65539.
    return std::uint64_t(platform::rand()) * 32767u + std::uint64_t(platform::rand());
}

float uniform(const math::Point2<float>& interval)
{
    // Both ends can be reached: a random 0 gives interval.x and 32767 gives interval.y.
    return interval.x + (interval.y - interval.x) * float(platform::rand()) / 32767.0f;
}

} // namespace

RainDrawer::RainDrawer(DrawerSource& source, std::shared_ptr<Vorn::MemoryImage> landing_mask,
                       const math::Point2<float>& position,
                       std::shared_ptr<logic::PresentationData> presentation_data)
    : m_source(source), m_landing_mask(std::move(landing_mask)), m_position(position),
      m_presentation_data(std::move(presentation_data))
{
    if (!m_landing_mask) {
        expect_failed("landing_mask");
        return;
    }
    const int width = m_landing_mask->GetWidth(), height = m_landing_mask->GetHeight();
    // The sum of all alpha weights is at most width * height * 255. It has to stay below the
    // largest random number, or the points with the highest keys could never be drawn.
    if (std::uint64_t(width) * std::uint64_t(height) * 255u >= kRand32Max)
        expect_failed("landing_mask->GetWidth() * landing_mask->GetHeight() * 255 < rand_32_max()");
    const std::uint32_t* bits = m_landing_mask->GetBits();
    const math::Point2<int> origin{int(m_position.x), int(m_position.y)};
    std::uint64_t total = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const std::uint32_t alpha = bits[y * width + x] >> 24;
            // Transparent pixels add no weight, so skipping them keeps the keys strictly rising
            // and such points out of the table.
            if (alpha == 0)
                continue;
            // Each point owns the numbers from the previous key up to its own, exclusive. Alphas
            // 10 and 20 give the keys 10 and 30: 0 to 9 pick the first point, 10 to 29 the second.
            total += alpha;
            m_landing_points.emplace(total, math::Point2<int>{x + origin.x, y + origin.y});
        }
    VANTR_EXPECT(!m_landing_points.empty());
}

std::shared_ptr<Vorn::MemoryImage> RainDrawer::image(const std::string& path) const
{
    std::shared_ptr<Vorn::MemoryImage> loaded = m_source.folder_image(path);
    // A failed load is reported but still returned as null, so callers have to test the result.
    if (!loaded)
        expect_failed("image");
    return loaded;
}

// Needs a non-empty table and presentation data, since it dereferences both unchecked; update()
// tests them before calling.
void RainDrawer::start_drop()
{
    const logic::PresentationData::RainData& rain = m_presentation_data->rain_data;
    const std::uint64_t total = m_landing_points.rbegin()->first;
    // upper_bound finds the first key strictly greater than the number, which is below the total,
    // so there is always a match.
    const math::Point2<int> landing = m_landing_points.upper_bound(rand_32() % total)->second;
    const float angle = uniform(rain.angle_interval);
    const float speed = uniform(rain.speed_interval);
    // A drop falling sideways or upwards would never land.
    if (!VANTR_EXPECT(std::sin(angle) > 0))
        return;
    auto drop = std::make_shared<Drop>();
    drop->angle = angle;
    drop->direction = {std::cos(angle), std::sin(angle)};
    drop->speed = speed;
    // Length of the slanted path from y = 0 down to the landing point: for y = 300 and a sine of
    // 0.5 it is 600.
    drop->fall_distance = float(landing.y) / std::sin(angle);
    const std::shared_ptr<Vorn::MemoryImage> drop_image = image(rain.drop_image_path);
    const float drop_height = drop_image ? float(drop_image->GetHeight()) : 0.0f;
    // The start lies one image height further back, so after fall_distance the drop's top is still
    // that height short of the point and its lower end touches it. Falling straight down to y =
    // 300 with an image 20 high, the top goes from -20 to 280.
    const math::Point2<float> land{float(landing.x), float(landing.y)};
    // The whole drop starts above the scene, on the line to its landing point.
    drop->start = land - drop->direction * (drop_height + drop->fall_distance);
    if (const std::shared_ptr<Vorn::MemoryImage> splash = image(rain.drop_landing_image_path)) {
        drop->splash.set_image(splash.get());
        drop->splash.set_play_time(rain.drop_landing_animation_time);
    }
    drop->splash.set_loop(false);
    drop->splash.set_position(landing - rain.drop_landing_animation_center);
    m_drops.push_back(drop);
}

void RainDrawer::update(float seconds)
{
    if (VANTR_EXPECT(!m_landing_points.empty()) && m_presentation_data) {
        // Fractions of a drop carry over between updates: at 50 drops per second and steps of 0.01
        // s, the credit grows by 0.5 and every second step spawns one.
        m_spawn_credit += m_presentation_data->rain_data.num_per_sec * seconds;
        const int count = int(m_spawn_credit);
        for (int i = 0; i < count; ++i)
            start_drop();
        m_spawn_credit -= std::floor(m_spawn_credit);
    }
    const float acceleration = m_presentation_data ? m_presentation_data->rain_data.acceleration : 0.0f;
    for (auto it = m_drops.begin(); it != m_drops.end();) {
        Drop& drop = **it;
        if (drop.state == 1) {
            drop.splash.update(seconds);
            if (!drop.splash.is_playing()) {
                it = m_drops.erase(it);
                continue;
            }
        } else {
            drop.speed += seconds * acceleration;
            drop.travelled += seconds * drop.speed;
            // The splash starts here but is first advanced by the next update.
            if (drop.travelled >= drop.fall_distance) {
                drop.state = 1;
                drop.splash.play();
            }
        }
        ++it;
    }
}

void RainDrawer::draw(Vorn::Graphics& graphics)
{
    if (!m_presentation_data)
        return;
    const std::shared_ptr<Vorn::MemoryImage> drop_image = image(m_presentation_data->rain_data.drop_image_path);
    for (const std::shared_ptr<Drop>& drop : m_drops) {
        if (drop->state == 1) {
            drop->splash.draw(&graphics);
        } else if (drop_image) {
            const math::Point2<float> p = drop->start + drop->direction * drop->travelled;
            const float half = float(drop_image->GetWidth()) / 2;
            // The image turns about the middle of its top edge, which is the point that travels.
            // An angle of pi / 2 is straight down and needs no rotation.
            graphics.DrawImageRotatedF(*drop_image, p.x - half, p.y, 1.5707964f - drop->angle, half, 0.0f);
        }
    }
}

} // namespace vantr::game::gui
