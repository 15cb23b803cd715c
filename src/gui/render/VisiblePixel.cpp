/*
 * Decides whether a pixel is opaque enough to count as seen. The threshold comes from the common
 * skin, or from a fallback when the skin or its value is missing.
 */
#include "gui/render/VisiblePixel.h"

#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace vantr::game::gui {

namespace {

// Without the skin's value any pixel that is not fully transparent counts.
constexpr float kFallbackAlpha = 1.0f;

float read_threshold()
{
    lumora::Skin* skin = lumora::common_skin();
    if (!VANTR_EXPECT(skin && skin->value_exist("menu/game", "visible_pixel_alpha")))
        return kFallbackAlpha;
    return skin->float_value("menu/game", "visible_pixel_alpha");
}

} // namespace

float visible_pixel_alpha()
{
    // Read once, so the common skin must be loaded before the first call; otherwise the fallback
    // stays for the whole run.
    static const float threshold = read_threshold();
    return threshold;
}

bool is_visible_pixel(std::uint32_t pixel, float boost)
{
    const float alpha = static_cast<float>(pixel >> 24);
    // A threshold of 100 with a boost of 0.5 asks for alpha 150. A boost of 2 would ask for 300,
    // and the cap at 255 keeps fully opaque pixels visible.
    return alpha >= std::min((1.0f + boost) * visible_pixel_alpha(), 255.0f);
}

} // namespace vantr::game::gui
