/*
 * Runs a small state machine over pictures loaded once in the constructor. on_calculate() moves
 * the fade, the caption and the flight on each tick, and on_screen_control_draw() paints from
 * those members without changing them. A picture leaves kAppearing only through on_next(), however
 * long it has been fully visible; a flight ends by itself or by a press, both through advance().
 * After the last picture the state is kComplete, and the next press runs finish().
 */
#include "gui/menus/ComicsScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "vantr/ProfileScope.h"
#include "vantr/Profiler.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StaticText.h"
#include "lumora/gui/TextSpot.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

const std::string kPath = "menu/comics";
constexpr int kAlphaStep = 2;       // per tick: full opacity after 128 ticks
constexpr float kFlightSpeed = 0.5f; // of the elapsed seconds, before the growth
constexpr float kFlightGrowth = 1.075f;
constexpr int kVeilAlpha = 128;

const vantr::lumora::ConfigValueReadOnly<bool> g_skip_comics("debug/@skip_comics", false);

// The source rectangle for both the plain and the stretched draws, so a picture keeps the same
// pixels when it takes off and lands.
Vorn::Rect whole_cel(const Vorn::MemoryImage& image)
{
    return {0, 0, image.GetCelWidth(), image.GetCelHeight()};
}

} // namespace

ComicsScreen::ComicsScreen(ScreenSystem* system, const std::string& images_folder,
                           const std::string& fragments_path, std::function<void()> on_finished)
    : BasicScreen(system, kPath), m_on_finished(std::move(on_finished))
{
    const ProfileScope scope("ComicsScreen::ComicsScreen()");
    auto& skin = *vantr::lumora::skin();
    auto& common = *vantr::lumora::common_skin();
    m_next = std::make_unique<vantr::lumora::ImageTextPushButton>(control(), kPath + "/next");
    m_next->set_callback([this] { on_next(); });
    m_text = std::make_unique<vantr::lumora::StaticText>(control(), kPath + "/text");
    m_text->spot().set_align_horizontal(vantr::lumora::TextSpot::kAlignCenter);
    // One character at a time; no speed shows the whole caption at once.
    const float speed = common.float_value_or(kPath + "/text", "char_appear_speed", 0.0f);
    // The skin gives characters per second and the reveal takes seconds per character: a speed of
    // 20 becomes 0.05. Testing for a positive speed also avoids dividing by zero.
    m_text->set_reveal(1, speed > 0 ? 1.0f / speed : 0.0f);
    m_position_y = common.int_value(kPath, "position_y");

    for (int n = 0;; ++n) {
        const std::string number = std::to_string(n);
        std::shared_ptr<Vorn::MemoryImage> image = skin.image_by_path(images_folder + "/image" + number, true);
        // The first gap ends the comic: with image0, image1 and image3 present, only two fragments
        // are made.
        if (!image)
            break;
        const std::string place = fragments_path + "/fragment" + number;
        m_fragments.push_back({std::move(image),
                               math::Box2<int>::from_position_dimensions(common.position(place),
                                                                         common.dimensions(place)),
                               skin.text(fragments_path + "/@text" + number)});
    }
    if (!m_fragments.empty())
        start_fragment(0);
}

ComicsScreen::~ComicsScreen()
{
    const ProfileScope scope("~ComicsScreen()");
}

void ComicsScreen::start_fragment(unsigned index)
{
    // An index past the end changes nothing, so the state and the current picture stay as they
    // were.
    if (index >= m_fragments.size())
        return;
    m_current = index;
    m_state = kAppearing;
    m_alpha = 0;
    m_text->set_dimensions(vantr::lumora::skin()->dimensions(kPath + "/text"));
    m_text->set_text(m_fragments[index].text);
}

void ComicsScreen::advance()
{
    // On completion m_current stays on the last picture, so it is not a count of the pictures
    // placed.
    if (m_current + 1 < m_fragments.size())
        start_fragment(m_current + 1);
    else
        m_state = kComplete;
}

void ComicsScreen::finish()
{
    profile_reset();
    m_state = kComplete;
    // Told once, however often the button is pressed before the pop is carried out.
    if (m_finished)
        return;
    // Set before the pop and the callback, so that a call back into finish() from either one
    // returns early.
    m_finished = true;
    screen_system()->pop_screen();
    if (m_on_finished)
        m_on_finished();
}

void ComicsScreen::on_shown()
{
    BasicScreen::on_shown();
    // With no pictures the constructor starts no fragment and the state is still kAppearing, so
    // this check is what closes an empty comic without a press.
    if (m_fragments.empty() || g_skip_comics.value())
        finish();
}

void ComicsScreen::on_next()
{
    switch (m_state) {
    case kAppearing:
        m_state = kFlying;
        // The flight keeps its last value after landing, so each take-off has to start it from
        // zero.
        m_flight = 0;
        break;
    case kFlying: advance(); break;
    default: finish(); break;
    }
}

void ComicsScreen::on_calculate()
{
    const ProfileScope scope("ComicsScreen::on_calculate()");
    BasicScreen::on_calculate();
    const float dt = static_cast<float>(screen_system()->tick_ms()) / 1000.0f;
    switch (m_state) {
    case kAppearing:
        m_text->set_visible(true);
        m_text->update(dt);
        m_alpha = std::min(255, m_alpha + kAlphaStep);
        break;
    case kFlying:
        m_text->set_visible(false);
        // The growth applies per tick, not per second, so the flight's length depends on the tick
        // rate. With 20 ms ticks the value runs 0.011, 0.022 and onwards, and passes 1 on the 29th
        // tick, after about 0.6 s.
        m_flight = (m_flight + dt * kFlightSpeed) * kFlightGrowth;
        if (m_flight >= 1.0f)
            advance();
        break;
    default: m_text->set_visible(false); break;
    }
}

void ComicsScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    const ProfileScope scope("ComicsScreen::on_screen_control_draw");
    Vorn::Graphics& g = *graphics;
    const math::Dimensions2<int> screen = dimensions();
    g.PushState();
    g.SetColorizeImages(false);
    g.SetColor(Vorn::Color(0, 0, 0, 255));
    g.FillRect(0, 0, screen.width, screen.height);

    // While a picture appears or flies, those before it are on the page: at m_current 2, pictures
    // 0 and 1. Once complete, m_current still names the last one, so the full size is used
    // instead.
    const std::size_t placed =
        m_state == kComplete ? m_fragments.size() : std::min<std::size_t>(m_current, m_fragments.size());
    for (std::size_t i = 0; i < placed; ++i) {
        const Fragment& fragment = m_fragments[i];
        const math::Dimensions2<int> size = fragment.rect.dimensions();
        g.DrawImageStretched(*fragment.image, Vorn::Rect(fragment.rect.left, fragment.rect.top, size.width, size.height),
                             whole_cel(*fragment.image));
    }
    // The veil goes over the placed pictures but under the current one, which therefore stands
    // out. The complete page is shown without it.
    if (m_state != kComplete) {
        g.SetColor(Vorn::Color(0, 0, 0, kVeilAlpha));
        g.FillRect(0, 0, screen.width, screen.height);
    }

    if (m_state != kComplete && m_current < m_fragments.size()) {
        const Fragment& fragment = m_fragments[m_current];
        Vorn::MemoryImage& image = *fragment.image;
        const int x0 = (screen.width - image.GetCelWidth()) / 2;
        if (m_state == kAppearing) {
            // Colorizing makes the colour's alpha apply to the picture; white leaves its own
            // colours alone. The flying branch keeps it off, so a picture sent off in mid-fade
            // becomes opaque at once.
            g.SetColorizeImages(true);
            g.SetColor(Vorn::Color(255, 255, 255, m_alpha));
            g.DrawImage(image, x0, m_position_y, whole_cel(image));
        } else {
            // Linear between the two values: from 250 to 50 at a flight of 0.5 gives 150.
            // on_calculate() leaves kFlying once the flight reaches 1, so the picture never
            // overshoots its place.
            const auto along = [this](int from, int to) {
                return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * m_flight);
            };
            const math::Dimensions2<int> end = fragment.rect.dimensions();
            g.DrawImageStretched(image,
                                 Vorn::Rect(along(x0, fragment.rect.left), along(m_position_y, fragment.rect.top),
                                            along(image.GetCelWidth(), end.width),
                                            along(image.GetCelHeight(), end.height)),
                                 whole_cel(image));
        }
    }
    g.PopState();
}

} // namespace vantr::game::gui
