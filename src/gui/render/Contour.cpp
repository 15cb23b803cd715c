/*
 * Builds a picture holding only the outline of another picture's region. create_contour()
 * allocates and clears the result, then hands it to one of two passes. Each pass first finds, for
 * every output pixel, the smallest squared distance to the picture, and then turns the distances
 * into alphas along the ramp. A distance still at its starting value means that no source pixel is
 * in reach, and the output pixel stays clear. Output pixel (0, 0) lies `a` pixels left of and
 * above the region's corner.
 */
#include "gui/render/Contour.h"

#include "gui/render/ContourParams.h"
#include "gui/render/VisiblePixel.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Expect.h"
#include "vantr/ProfileScope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vantr::game::gui {

namespace {

// The source picture as the outline sees it: the region, clipped to the
// image so that a region reaching past it reads nothing there.
struct Source
{
    const std::uint32_t* bits;
    int image_width;
    int image_height;
    math::Box2<int> region;

    bool in_image(int x, int y) const { return x >= 0 && y >= 0 && x < image_width && y < image_height; }
    bool in_region(int x, int y) const
    {
        return in_image(x, y) && x >= region.left && y >= region.top && x < region.right && y < region.bottom;
    }
    // Does no bounds check: in_image() or in_region() must hold for the point first. Rows are
    // taken to be exactly image_width pixels apart.
    std::uint32_t pixel(int x, int y) const { return bits[y * image_width + x]; }
};

// lo and hi are the two alphas in ascending order, so clamping works whether the outline fades out
// or grows stronger outwards.
struct Ramp
{
    int alpha_0;
    int alpha_1;
    int lo;
    int hi;
    std::uint32_t rgb;

    std::uint32_t pixel(int alpha) const { return (std::uint32_t(alpha) << 24) | rgb; }
};

// Works from the output side: each output pixel that is not fully opaque searches the square of
// radius `a` around it, so the cost grows with the output area times (2a + 1) squared.
void smooth_contour(const Source& src, float image_alpha_k, int a, const Ramp& ramp, std::uint32_t* out,
                    int out_width, int out_height)
{
    float divisor = image_alpha_k + 1.0f;
    if (!VANTR_EXPECT(image_alpha_k + 1 != 0))
        divisor = 1.0f;  // taken as 0: the alphas as they are
    const int x0 = src.region.left - a;
    const int y0 = src.region.top - a;
    // Everything outside the region counts as empty, even where the image has pixels there. With
    // image_alpha_k = 1 an alpha of 200 counts as 100; a negative value strengthens faint pixels,
    // up to the cap of 255.
    auto opacity = [&](int x, int y) {
        return src.in_region(x, y) ? std::min(255.0f, float(src.pixel(x, y) >> 24) / divisor) : 0.0f;
    };
    // Larger than any distance that can be recorded, since those stop at a * a and the output is
    // at least 2a wide.
    const float nothing = float(out_width) * float(out_width) + float(out_height) * float(out_height);
    const float reach = float(a) * float(a);
    std::vector<float> distance(std::size_t(out_width) * std::size_t(out_height), nothing);
    std::vector<float> weight(distance.size(), 0.0f);
    for (int j = 0; j < out_height; ++j) {
        for (int i = 0; i < out_width; ++i) {
            const int px = x0 + i;
            const int py = y0 + j;
            const float own = opacity(px, py);
            if (own >= 255.0f)
                continue;
            const std::size_t at = std::size_t(j) * std::size_t(out_width) + std::size_t(i);
            for (int qy = py - a; qy <= py + a; ++qy) {
                for (int qx = px - a; qx <= px + a; ++qx) {
                    const float q = opacity(qx, qy);
                    if (q <= 0.0f)
                        continue;
                    const int dx = qx - px;
                    const int dy = qy - py;
                    const float length = float(dx * dx + dy * dy);
                    if (length == 0.0f)
                        continue;
                    const float share = q / 255.0f;
                    // Dividing the squared length by the squared share divides the distance by the
                    // share. A neighbour of opacity 51 has a share of 0.2, so at one pixel away it
                    // counts as five away (d = 25) and is dropped when `a` is below 5.
                    const float d = length / (share * share);
                    if (d <= reach && d < distance[at]) {
                        distance[at] = d;
                        // The outline fills only what the pixel itself leaves open: an opacity of
                        // 155 gives a weight of 100 out of 255.
                        weight[at] = 255.0f - own;
                    }
                }
            }
        }
    }
    for (std::size_t at = 0; at < distance.size(); ++at) {
        if (distance[at] == nothing)
            continue;
        // The nearest ring, at distance 1, gets exactly alpha_0 and distance `a` gets alpha_1.
        // With a = 5 and alphas 200 to 0, distance 3 gives g = 0.5 and an alpha of 100. A width of
        // 1 has just the one ring, and the test avoids dividing by zero.
        const float g = a >= 2 ? (std::sqrt(distance[at]) - 1.0f) / float(a - 1) : 0.0f;
        const float h = std::clamp(float(ramp.alpha_0) + float(ramp.alpha_1 - ramp.alpha_0) * g, float(ramp.lo),
                                   float(ramp.hi));
        out[at] = ramp.pixel(int(weight[at] / 255.0f * h));
    }
}

// Works from the source side: each visible pixel of the region offers its distance to the pixels
// around it, and the smallest offer wins.
void plain_contour(const Source& src, float image_alpha_k, int a, const Ramp& ramp, std::uint32_t* out,
                   int out_width, int out_height)
{
    const int x0 = src.region.left - a;
    const int y0 = src.region.top - a;
    const int nothing = out_width * out_width + out_height * out_height;
    std::vector<int> distance(std::size_t(out_width) * std::size_t(out_height), nothing);
    auto visible = [&](int x, int y) { return is_visible_pixel(src.pixel(x, y), image_alpha_k); };
    for (int qy = src.region.top; qy < src.region.bottom; ++qy) {
        for (int qx = src.region.left; qx < src.region.right; ++qx) {
            if (!src.in_image(qx, qy) || !visible(qx, qy))
                continue;
            for (int dy = -a; dy <= a; ++dy) {
                for (int dx = -a; dx <= a; ++dx) {
                    const int nx = qx + dx;
                    const int ny = qy + dy;
                    // The test is against the image and not the region, so visible pixels just
                    // outside the region get no outline either, unlike in the smooth pass.
                    if (src.in_image(nx, ny) && visible(nx, ny))
                        continue;
                    const int s = dx * dx + dy * dy;
                    const std::size_t at = std::size_t(ny - y0) * std::size_t(out_width) + std::size_t(nx - x0);
                    // Keeps the reach round: with a = 2 the corner offset (2, 2) has s = 8, above
                    // 4, and is left out.
                    if (s <= a * a && s < distance[at])
                        distance[at] = s;
                }
            }
        }
    }
    for (std::size_t at = 0; at < distance.size(); ++at) {
        if (distance[at] == nothing)
            continue;
        // With a = 4 and alphas 200 to 0, distance 1 gives 150 and distance 4 gives 0. When `a` is
        // 0 a visible pixel meets only itself and records nothing, so this division is not
        // reached.
        const int k = int(float(ramp.alpha_0) +
                          std::sqrt(float(distance[at])) / float(a) * float(ramp.alpha_1 - ramp.alpha_0));
        out[at] = ramp.pixel(std::clamp(k, ramp.lo, ramp.hi));
    }
}

} // namespace

std::shared_ptr<Vorn::MemoryImage> create_contour(Vorn::MemoryImage& image, const math::Box2<int>& region,
                                                  float image_alpha_k, const ContourParams& params, int width,
                                                  int alpha_0, int alpha_1, bool smooth)
{
    const ProfileScope scope("create_contour()");
    // A negative width counts as none, and a region with its ends reversed counts as empty; an
    // output without area is returned as it is.
    const int a = std::max(width, 0);
    const int out_width = std::max(region.right - region.left, 0) + 2 * a;
    const int out_height = std::max(region.bottom - region.top, 0) + 2 * a;
    auto result = std::make_shared<Vorn::MemoryImage>();
    result->Create(out_width, out_height);
    std::uint32_t* out = result->GetBits();
    if (!out || out_width <= 0 || out_height <= 0)
        return result;
    // The passes write outline pixels only, so the rest must be cleared beforehand. A source
    // without bits yields this blank picture.
    std::fill(out, out + std::size_t(out_width) * std::size_t(out_height), 0u);
    const std::uint32_t* bits = image.GetBits();
    if (bits) {
        const Source src{bits, image.GetWidth(), image.GetHeight(), region};
        const std::uint32_t rgb = (std::uint32_t(params.color.mRed & 0xFF) << 16) |
                                  (std::uint32_t(params.color.mGreen & 0xFF) << 8) |
                                  std::uint32_t(params.color.mBlue & 0xFF);
        const Ramp ramp{alpha_0, alpha_1, std::min(alpha_0, alpha_1), std::max(alpha_0, alpha_1), rgb};
        if (smooth)
            smooth_contour(src, image_alpha_k, a, ramp, out, out_width, out_height);
        else
            plain_contour(src, image_alpha_k, a, ramp, out, out_width, out_height);
    }
    // The pixels were written directly through GetBits(), so the image has to be told that they
    // changed.
    result->BitsChanged();
    return result;
}

} // namespace vantr::game::gui
