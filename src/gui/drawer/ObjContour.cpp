/*
 * Draws an outline around the visible pixels of one animation frame, as an image of its own.
 * read() takes the colour, the width and two alpha values from the common skin; create_contour()
 * then looks around each pixel that is not visible for the nearest visible one, whose distance
 * sets the alpha. The picture's own pixels stay transparent in the result.
 */
#include "gui/drawer/ObjContour.h"

#include "gui/level/VisiblePixel.h"
#include "vantr/ProfileScope.h"
#include "vantr/lumora/ValueParsers.h"
#include "vantr/lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace vantr::game::gui {

namespace {

const char* const kPath = "menu/game/ObjDrawer/contour_params";

} // namespace

ObjContour ObjContour::read()
{
    ObjContour params;
    lumora::Skin* skin = lumora::common_skin();
    // Without a common skin the defaults stay, and their width of 0 gives no outline.
    if (!skin)
        return params;
    const std::array<int, 3> rgb = vantr::rgb_from_str(skin->string(kPath, "color"));
    params.color = Vorn::Color(rgb[0], rgb[1], rgb[2], 255);
    params.width = skin->int_value(kPath, "width");
    params.alpha0 = skin->int_value(kPath, "alpha0");
    params.alpha1 = skin->int_value(kPath, "alpha1");
    return params;
}

std::shared_ptr<Vorn::MemoryImage> create_contour(Vorn::MemoryImage& image, const lumora::AnimationFrame& frame,
                                                  float alpha_factor, const ObjContour& params)
{
    ProfileScope scope("create_contour()");
    const int width = std::max(params.width, 0);
    const math::Box2<int>& r = frame.rect;
    const int out_w = r.right - r.left + 2 * width;
    const int out_h = r.bottom - r.top + 2 * width;
    auto contour = std::make_shared<Vorn::MemoryImage>();
    // An empty frame with no width still gets a 1x1 image.
    contour->Create(std::max(out_w, 1), std::max(out_h, 1));
    std::uint32_t* out = contour->GetBits();
    std::fill(out, out + contour->GetWidth() * contour->GetHeight(), 0u);
    const std::uint32_t* bits = image.GetBits();
    const int image_w = image.GetWidth(), image_h = image.GetHeight();
    // Only the frame's own pixels count as the picture.
    const auto visible = [&](int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom && x >= 0 && y >= 0 && x < image_w &&
               y < image_h && is_visible_pixel(bits[y * image_w + x], alpha_factor);
    };
    // alpha0 may be the larger one, and std::clamp needs its bounds in order.
    const float lo = float(std::min(params.alpha0, params.alpha1));
    const float hi = float(std::max(params.alpha0, params.alpha1));
    const std::uint32_t rgb = std::uint32_t(params.color.ToInt()) & 0xFFFFFFu;
    // A width of 0 leaves the image transparent and also keeps the division below from being
    // reached.
    for (int oy = 0; oy < out_h && width > 0; ++oy) {
        for (int ox = 0; ox < out_w; ++ox) {
            const int x = r.left + ox - width, y = r.top + oy - width;
            if (visible(x, y))
                continue;
            float nearest = -1;
            for (int dy = -width; dy <= width; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    if (!visible(x + dx, y + dy))
                        continue;
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    // The search covers a square, and this test rounds it to a circle: with width
                    // 2 the offset (2, 2) is about 2.83 away and does not count.
                    if (d <= float(width) && (nearest < 0 || d < nearest))
                        nearest = d;
                }
            if (nearest < 0)
                continue;
            // With width 4, alpha0 200 and alpha1 40, a distance of 1 gives 200 + 0.25 * -160 =
            // 160, and a distance of 4 gives 40.
            const float alpha = std::clamp(float(params.alpha0) + nearest / float(width) *
                                                                      float(params.alpha1 - params.alpha0),
                                           lo, hi);
            out[oy * out_w + ox] = (std::uint32_t(alpha) << 24) | rgb;
        }
    }
    contour->BitsChanged();
    return contour;
}

} // namespace vantr::game::gui
