/*
 * Plays a loading screen from elements described in the skin. The constructor reads them into
 * m_elements, set_progress records how far loading and the minimum time have come, and draw
 * advances the strips and paints one picture. Times are seconds since construction, taken from
 * m_timer. While drawing, an x position called the split passes from element to element; a
 * sweeping bar moves it, and draw_texts changes font there. Call set_progress regularly, since
 * finished() and percent() rest on its last call and draw does not refresh them.
 */
#include "gui/app/LoadingAnimation.h"

#include "gui/app/ImageCache.h"
#include "gui/app/ImageHelpers.h"
#include "vantr/Expect.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

#include <algorithm>
#include <numeric>

namespace vantr::game::gui {

using vantr::lumora::skin;

namespace {

const vantr::lumora::ConfigValueReadOnly<int> g_screen_width("screen/@lx", 1024);
const vantr::lumora::ConfigValueReadOnly<int> g_screen_height("screen/@ly", 768);

// The progress font shows left of the split, the plain one right of it.
constexpr int kFullSplit = 1024;
constexpr int kScreenHeight = 768;

constexpr char kLabelKey[] = "menu/loading";
constexpr char kValueKey[] = "menu/loading_value";
constexpr char kPlainFont[] = "menu/loading/font";
constexpr char kProgressFont[] = "menu/loading_progress/font";

// An empty text means no appearing phase. An unknown word fails the check and is then treated the
// same way.
LoadingAnimation::AppearType appear_type(const std::string& text)
{
    if (text == "by_alpha")
        return LoadingAnimation::kAppearByAlpha;
    if (text == "left_to_right")
        return LoadingAnimation::kAppearLeftToRight;
    const std::string& appear_type_str = text;
    VANTR_EXPECT(appear_type_str.empty());
    return LoadingAnimation::kAppearNone;
}

// One frame of the spot's strip at its place, faded by `alpha` (0..255)
// and cut to `width` pixels when that is given.
void draw_frame(Vorn::Graphics& graphics, const vantr::lumora::AnimationSpot& spot, int frame, int alpha,
                int width = -1)
{
    Vorn::Image* image = spot.frame_image();
    const auto data = spot.animation_data();
    if (!image || !data || data->frame_count() <= 0)
        return;
    const vantr::lumora::AnimationFrame& cel = data->frame(static_cast<unsigned>(frame));
    // A negative width means the whole cel. A given one is capped at the cel's width, so the cut
    // cannot reach into the neighbouring frame of the strip.
    const int cel_width = width < 0 ? cel.rect.right - cel.rect.left : std::min(width, cel.rect.right - cel.rect.left);
    if (cel_width <= 0 || alpha <= 0)
        return;
    Vorn::Graphics g(graphics);
    g.SetColorizeImages(true);
    // White leaves the picture's colours alone and only its alpha fades. Values of 0 or less have
    // already returned above.
    g.SetColor(Vorn::Color(255, 255, 255, std::min(alpha, 255)));
    g.DrawImage(*image, spot.position().x + cel.offset.x, spot.position().y + cel.offset.y,
                Vorn::Rect(cel.rect.left, cel.rect.top, cel_width, cel.rect.bottom - cel.rect.top));
}

// An empty strip gives 0 instead of -1; draw_frame then refuses it by its own frame count check.
int last_frame(const vantr::lumora::AnimationSpot& spot)
{
    return std::max(spot.frame_count() - 1, 0);
}

} // namespace

LoadingAnimation::LoadingAnimation(const std::string& skin_path, const vantr::lumora::TickSource& clock)
    : m_path(skin_path), m_images(std::make_unique<ImageCache>()), m_timer(clock)
{
    m_elements.reserve(10);
    m_min_time = skin()->float_value(m_path, "loading_time_min");
    // Elements must be numbered from 0 without gaps, because the first one lacking a "position"
    // ends the list. With animation0, animation1 and animation3 in the skin, only the first two
    // load.
    for (int k = 0;; ++k) {
        const std::string element_path = m_path + "/animation" + std::to_string(k);
        if (!skin()->value_exist(element_path, "position"))
            break;
        load_element(k, element_path);
    }
    // The first element plays at once, whatever its start time. Marking it started keeps draw from
    // playing it a second time.
    if (!m_elements.empty() && m_elements.front().spot->frame_image()) {
        m_elements.front().spot->play();
        m_elements.front().started = true;
    }
}

// Defined here because the header only forward-declares ImageCache, and the unique_ptr needs the
// full type to delete it.
LoadingAnimation::~LoadingAnimation() = default;

void LoadingAnimation::load_element(int index, const std::string& element_path)
{
    // The element is added before its image is known. If the image fails, it stays with a spot
    // that has no image and with zero times, so later elements keep their index. The reference
    // holds because nothing else is appended during this call.
    Element& element = m_elements.emplace_back();
    element.spot = std::make_shared<vantr::lumora::AnimationSpot>();
    vantr::lumora::Skin& main = *skin();
    ImageCache::Image image;
    if (main.has_text(element_path)) {
        image = text_image(main.path_font(element_path + "/font"), main.text(element_path), main.color(element_path));
        if (image) {
            // The cache files an image under its path, so a rendered text needs one before it is
            // added.
            image->mFilePath = element_path;
            m_images->add(image);
        }
    } else {
        image = m_images->load_image("data/Gui/Screens/Loading/animation" + std::to_string(index));
    }
    if (!VANTR_EXPECT(image))
        return;
    if (main.value_exist(element_path, "num_rows"))
        image->mNumRows = std::max(main.int_value(element_path, "num_rows"), 1);
    vantr::lumora::AnimationSpot& spot = *element.spot;
    // The spot gets a bare pointer, and m_images keeps the image alive. That member is declared
    // before m_elements, so it is destroyed after them.
    spot.set_image(image.get());
    spot.set_play_time(main.float_value(element_path, "play_time"));
    spot.set_hide_when_stopped(false);
    spot.set_position(main.position(element_path));
    spot.set_loop(main.bool_value(element_path, "looped"));
    element.level = main.int_value(element_path, "level");
    element.start_time = main.float_value(element_path, "start_time");
    element.play_time = main.float_value(element_path, "play_time");
    element.fade_out_time = main.float_value_or(element_path, "alpha_dec_time", 0.0f);
    element.appear_time = main.float_value_or(element_path, "appear_time", 0.0f);
    // Hiding is the default: a skin without this value gives true.
    element.hide_at_end = !main.value_exist(element_path, "hide_at_end") || main.bool_value(element_path, "hide_at_end");
    element.appear_type = appear_type(main.raw_string(element_path, "appear_type"));
}

void LoadingAnimation::set_min_time(float seconds)
{
    m_min_time = seconds;
}

void LoadingAnimation::set_progress(float loaded)
{
    m_loaded_fraction = loaded;
    const double elapsed = static_cast<double>(m_timer.elapsed_ms());
    const double min_ms = static_cast<double>(m_min_time) * 1000.0;
    // Once set, the flag is not cleared, even if set_min_time later raises the limit.
    if (elapsed >= min_ms)
        m_finished = true;
    // A minimum of zero or less counts as fully elapsed, which also avoids dividing by zero. With
    // a 4 second minimum and 3000 ms gone the share is 0.75, so percent() gives 75 even when
    // everything is loaded.
    m_time_fraction = min_ms > 0 ? static_cast<float>(std::min(elapsed / min_ms, 1.0)) : 1.0f;
}

int LoadingAnimation::percent() const
{
    return static_cast<int>(std::min(m_loaded_fraction, m_time_fraction) * 100.0f);
}

void LoadingAnimation::draw(Vorn::Graphics& graphics)
{
    graphics.SetColor(Vorn::Color(0, 0, 0, 255));
    graphics.FillRect(0, 0, g_screen_width.value(), g_screen_height.value());

    const std::uint64_t now_ms = m_timer.elapsed_ms();
    // The first draw has no earlier one to measure from, so it advances the strips by nothing.
    const float dt = m_first_draw ? 0.0f : static_cast<float>(now_ms - m_last_draw_ms) / 1000.0f;
    m_first_draw = false;
    m_last_draw_ms = now_ms;
    const float t = static_cast<float>(now_ms) / 1000.0f;

    for (Element& element : m_elements) {
        const float shown = element.start_time + element.appear_time;
        // Starts a strip when its appearing phase is over. The started flag stops a finished strip
        // from being played again within the same window. With start 1, appear 0.5 and play 2, the
        // window runs from 1.5 up to 3.5.
        if (!element.spot->is_playing() && !element.started && shown <= t && t < shown + element.play_time) {
            element.spot->play();
            element.started = true;
        }
    }
    for (Element& element : m_elements)
        element.spot->update(dt);

    // Indices are sorted, not the elements, so m_elements keeps its skin order. Lower levels are
    // drawn first and lie underneath; equal levels keep their skin order.
    std::vector<size_t> order(m_elements.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_elements[a].level < m_elements[b].level; });
    // Once the minimum time is over the texts start out wholly in the progress font, before it
    // wholly in the plain one. A sweeping element can still replace this value.
    int split = t >= m_min_time ? kFullSplit : -1;
    for (size_t index : order)
        split = draw_element(graphics, m_elements[index], t, split);
    draw_texts(graphics, split);
}

// Picks the phase by time: appearing, playing, fading, then the end state. With start 1, appear
// 0.5, play 2 and fade 0.5, the phases end at 1.5, 3.5 and 4. Except for a sweep, the split goes
// back unchanged.
int LoadingAnimation::draw_element(Vorn::Graphics& graphics, const Element& element, float t, int split)
{
    vantr::lumora::AnimationSpot& spot = *element.spot;
    const float start = element.start_time;
    const float shown = start + element.appear_time;
    const float ended = shown + element.play_time;
    if (t < start)
        return split;
    // Reached only when appear_time is above zero, so the division below is sound. At t 1.25 in
    // that example the alpha is 127.
    if (t < shown) {
        switch (element.appear_type) {
        case kAppearByAlpha:
            draw_frame(graphics, spot, 0, static_cast<int>((t - start) / element.appear_time * 255.0f));
            break;
        case kAppearLeftToRight:
            return draw_sweep(graphics, element, t);
        default:
            VANTR_EXPECT(false);
            break;
        }
        return split;
    }
    if (t < ended) {
        spot.draw(&graphics);
        // A strip that stops before its play phase ends holds its last frame.
        if (!spot.is_playing())
            draw_frame(graphics, spot, last_frame(spot), 255);
    } else if (t < ended + element.fade_out_time) {
        // A zero fade time makes this branch unreachable, so it cannot divide by zero.
        draw_frame(graphics, spot, last_frame(spot),
                   static_cast<int>((ended + element.fade_out_time - t) / element.fade_out_time * 255.0f));
    } else if (spot.loop()) {
        // Looping is tested before hide_at_end, so a looped strip goes on whatever that flag says.
        if (!spot.is_playing())
            spot.play();
        spot.draw(&graphics);
    } else if (!element.hide_at_end) {
        draw_frame(graphics, spot, last_frame(spot), 255);
    }
    return split;
}

// A bar revealed from the left in step with the minimum time; the texts
// change font where it has reached.
int LoadingAnimation::draw_sweep(Vorn::Graphics& graphics, const Element& element, float t)
{
    const vantr::lumora::AnimationSpot& spot = *element.spot;
    const auto data = spot.animation_data();
    if (!data || data->frame_count() <= 0)
        return -1;
    const vantr::lumora::AnimationFrame& cel = data->frame(0);
    const int x0 = spot.position().x + cel.offset.x;
    const int width = cel.rect.right - cel.rect.left;
    const std::string text_path = m_path + "/loading_progress_text";
    // The range covers both the text row and the bar, so the split can cross words that reach
    // beyond the bar's ends.
    const int left = std::min(skin()->position(text_path).x, x0);
    const int right = std::max(skin()->int_value(text_path, "x_max"), x0 + width);
    // The sweep is paced to end at the minimum time; appear_time only limits how long it is drawn
    // as a sweep. For a range of 100 to 900, start 2, minimum 10 and t 6, the share is 0.5 and the
    // split 500.
    const float span = m_min_time - element.start_time;
    const float share = span > 0 ? std::min((t - element.start_time) / span, 1.0f) : 1.0f;
    const int split = static_cast<int>(static_cast<float>(left) + static_cast<float>(right - left) * share);
    // With the bar at x 200 and the split at 500, 300 pixels show. The clamp gives none before the
    // split reaches the bar and the full width after it passes.
    draw_frame(graphics, spot, 0, 255, std::clamp(split - x0, 0, width));
    return split;
}

void LoadingAnimation::draw_texts(Vorn::Graphics& graphics, int split)
{
    vantr::lumora::Skin& main = *skin();
    const std::string text_path = m_path + "/loading_progress_text";
    const std::wstring label = main.text(kLabelKey);
    const std::wstring value = main.text_with(kValueKey, {{L"%value%", std::to_wstring(percent())}});
    Vorn::Font* plain = main.font(kPlainFont);
    Vorn::Font* progress = main.font(kProgressFont);
    const math::Point2<int> label_at = main.position(text_path);
    // The value ends at x_max. Its width is measured in the plain font for both passes, so the two
    // fonts start at the same x.
    const math::Point2<int> value_at{main.int_value(text_path, "x_max") - plain->StringWidth(value), label_at.y};
    const Vorn::Color white(255, 255, 255, 255);
    const Vorn::Rect right_part(split, 0, kFullSplit - split, kScreenHeight);
    const Vorn::Rect left_part(0, 0, split, kScreenHeight);
    // Each text is drawn whole twice under clips that meet at the split, so a letter lying across
    // it changes font partway.
    for (const auto& [text, at] : {std::pair{label, label_at}, std::pair{value, value_at}}) {
        draw_string(graphics, text, at, plain, white, right_part);
        draw_string(graphics, text, at, progress, white, left_part);
    }
}

} // namespace vantr::game::gui
