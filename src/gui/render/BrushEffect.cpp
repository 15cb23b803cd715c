/*
 * Changes the alpha of a private copy of an image as a brush moves along a path, and stores such
 * paths in files. After set_image, a path is either recorded with start_recording and record, or
 * replayed with start and update_play. Both ways end in Impl::stamp, which raises the alpha when
 * revealing and lowers it when wiping, while the colour bits stay as they are. Recording and
 * replaying share the path, the brush and the state, and each step does nothing unless the state
 * is its own.
 */
#include "gui/render/BrushEffect.h"

#include "framework/graphics/MemoryImage.h"
#include "logic/InterpolatorsManager.h"
#include "logic/MotionCurves.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/Failure.h"
#include "vantr/File.h"
#include "vantr/IArcStream.h"
#include "vantr/OFStream.h"
#include "vantr/ProfileScope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantr::game::gui {

namespace {

using PointI = math::Point2<int>;

constexpr std::uint8_t kFileVersion = 0;
constexpr std::uint32_t kColourBits = 0x00FFFFFF;
// The largest brush size, alpha, time or coordinate a stroke can have: far
// beyond any picture, far within the pixel arithmetic's integers.
constexpr float kMaxValue = 1e6f;

int alpha_of(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 24);
}

std::uint32_t with_alpha(std::uint32_t pixel, int alpha)
{
    // `alpha` must lie within 0 to 255: the shift would drop the higher bits of a larger one.
    return (pixel & kColourBits) | (static_cast<std::uint32_t>(alpha) << 24);
}

PointI truncated(math::Point2<float> p)
{
    // Cuts towards zero, so 12.9 becomes 12 and -0.5 becomes 0. The coordinates must fit an int.
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

bool same_size(Vorn::MemoryImage& a, Vorn::MemoryImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// Distance from (px, py) to the segment a → b.
float distance_to_segment(float px, float py, PointI a, PointI b)
{
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float qx = px - static_cast<float>(a.x);
    const float qy = py - static_cast<float>(a.y);
    const float length2 = dx * dx + dy * dy;
    const float along = qx * dx + qy * dy;
    // `along` is 0 level with a and length2 level with b, so the ends are told apart without a
    // division. A segment of no length counts as the point a, which keeps the last line from
    // dividing by zero.
    if (length2 == 0.0f || along <= 0.0f)
        return std::sqrt(qx * qx + qy * qy);
    if (along >= length2) {
        const float rx = px - static_cast<float>(b.x);
        const float ry = py - static_cast<float>(b.y);
        return std::sqrt(rx * rx + ry * ry);
    }
    return std::fabs(dx * qy - dy * qx) / std::sqrt(length2);
}

// Calls visit(px, py, d) for every pixel of the image within `radius` of
// the segment a → b, d being its distance: the pixels a stamp visits.
template <class Visit>
void for_each_pixel_near(Vorn::MemoryImage& image, PointI a, PointI b, float radius, Visit visit)
{
    // The box is rounded outwards and clipped to the image, so `visit` gets only valid pixel
    // coordinates. The distance test then cuts the box's corners off.
    const int left = std::max(0, static_cast<int>(std::floor(static_cast<float>(std::min(a.x, b.x)) - radius)));
    const int right =
        std::min(image.GetWidth() - 1, static_cast<int>(std::ceil(static_cast<float>(std::max(a.x, b.x)) + radius)));
    const int top = std::max(0, static_cast<int>(std::floor(static_cast<float>(std::min(a.y, b.y)) - radius)));
    const int bottom =
        std::min(image.GetHeight() - 1, static_cast<int>(std::ceil(static_cast<float>(std::max(a.y, b.y)) + radius)));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const float d = distance_to_segment(static_cast<float>(px), static_cast<float>(py), a, b);
            if (d <= radius)
                visit(px, py, d);
        }
    }
}

} // namespace

// `image_orig` is the image given by the owner, and its pixels are only read here; the start alpha
// and the stamps change `image_curr`.
struct BrushEffect::Impl
{
    std::shared_ptr<Vorn::MemoryImage> image_orig;
    std::shared_ptr<Vorn::MemoryImage> image_curr;
    logic::InterpolatorsManager player;
    logic::MotionCurves path;
    int mode = kReveal;
    int state = kIdle;
    float record_time = 0.0f;
    float play_time = 0.0f;
    // Where the previous `record` ended, and so where the next stamp begins.
    math::Point2<float> last_point;
    BrushParams brush;

    // Only reports a missing image. The callers go on, so the methods that touch pixels test the
    // pointers again.
    void check_images() const
    {
        if (!image_orig || !image_curr)
            expect_failed("m->image_orig && m->image_curr");
    }
    void apply_start_alpha();
    void stamp(PointI a, PointI b);
    void finish_at_once();
};

void BrushEffect::Impl::apply_start_alpha()
{
    if (!image_curr)
        return;
    Vorn::MemoryImage& image = *image_curr;
    std::uint32_t* bits = image.GetBits();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (mode == kReveal) {
        for (int i = 0; i < width * height; ++i)
            bits[i] &= kColourBits;
    } else if (mode == kWipe && image_orig) {
        // An earlier run may have cleared parts of the copy, so its alpha is taken afresh from the
        // original.
        Vorn::MemoryImage& mask = *image_orig;
        VANTR_EXPECT(image.GetWidth() == mask.GetWidth());
        VANTR_EXPECT(image.GetHeight() == mask.GetHeight());
        // Of two differing images only the common part can be copied.
        const std::uint32_t* source = mask.GetBits();
        const int columns = std::min(width, mask.GetWidth());
        const int rows = std::min(height, mask.GetHeight());
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                bits[y * width + x] = with_alpha(bits[y * width + x], alpha_of(source[y * mask.GetWidth() + x]));
    } else {
        return;
    }
    // The pixels were written directly through the bits pointer, so the image has to be told.
    image.BitsChanged();
}

void BrushEffect::Impl::stamp(PointI a, PointI b)
{
    if (!image_curr || (mode != kReveal && mode != kWipe))
        return;
    Vorn::MemoryImage& image = *image_curr;
    const std::uint32_t* source = nullptr;
    if (mode == kReveal) {
        // Revealing reads the image's own alpha, pixel for pixel.
        if (!image_orig)
            return;
        // One index serves both pixel buffers below, so with differing sizes it would read the
        // wrong pixel or run past the end.
        if (!same_size(image, *image_orig)) {
            expect_failed("image_curr.GetWidth() == image_orig.GetWidth() && "
                          "image_curr.GetHeight() == image_orig.GetHeight()");
            return;
        }
        source = image_orig->GetBits();
    }
    // A brush stronger than opaque would wrap around; it is held at opaque.
    if (brush.alpha_max < 0.0f || brush.alpha_max > 255.0f)
        expect_failed("0 <= brush_alpha_ && brush_alpha_ <= 255");
    std::uint32_t* bits = image.GetBits();
    const int width = image.GetWidth();
    for_each_pixel_near(image, a, b, brush.size / 2.0f, [&](int px, int py, float d) {
        // The brush alpha is clamped before use: 300 counts as 255, and a negative one becomes 0
        // and leaves the pixel alone.
        const int u = std::clamp(static_cast<int>(brush.alpha_at(d)), 0, 255);
        if (u == 0)
            return;
        std::uint32_t& pixel = bits[py * width + px];
        if (mode == kReveal) {
            // The original's alpha is the ceiling: a brush of 200 over an original of 120 gives
            // 120. A pixel already at the target or above keeps its alpha, so overlapping stamps
            // do not add up.
            const int target = std::min(u, alpha_of(source[py * width + px]));
            if (alpha_of(pixel) < target)
                pixel = with_alpha(pixel, target);
        } else if (alpha_of(pixel) > 255 - u) {
            // A brush of 200 leaves at most 55, and passing again with the same strength changes
            // nothing.
            pixel = with_alpha(pixel, 255 - u);
        }
    });
    image.BitsChanged();
}

// Without a play time or without a time range the replay has no speed: the
// whole path is stamped key to key and the player put past its end.
void BrushEffect::Impl::finish_at_once()
{
    // update_play comes here on each call while the state is playing; this test keeps the path
    // from being stamped again.
    if (player.finished())
        return;
    const auto& keys = path.positions;
    // The first key is paired with itself, so a path of one key still leaves a dot. Three keys
    // give the stretches 0 to 0, 0 to 1 and 1 to 2.
    for (std::size_t i = 0; i < keys.size(); ++i)
        stamp(truncated(keys[i == 0 ? 0 : i - 1].second), truncated(keys[i].second));
    const auto [low, high] = path.time_range();
    // The extra second moves the player on even when the time range is 0.
    player.update(high - low + 1.0f);
}

BrushEffect::BrushEffect() : m(std::make_unique<Impl>()) {}

BrushEffect::~BrushEffect() = default;

void BrushEffect::set_image(std::shared_ptr<Vorn::MemoryImage> image)
{
    m->image_orig = std::move(image);
    // Copied from the member, since the argument has been moved from. A null image leaves both
    // pointers empty; the path, the brush and the state are not reset.
    m->image_curr = m->image_orig ? std::make_shared<Vorn::MemoryImage>(*m->image_orig) : nullptr;
}

void BrushEffect::set_brush(const BrushParams& brush)
{
    m->brush = brush;
}

const BrushParams& BrushEffect::brush() const
{
    return m->brush;
}

void BrushEffect::start_recording(math::Point2<float> point, const BrushParams& brush, int mode)
{
    m->check_images();
    // The mode has to be set before apply_start_alpha, which chooses the starting alpha by it.
    m->mode = mode;
    set_brush(brush);
    m->apply_start_alpha();
    m->state = kRecording;
    m->path.positions.clear();
    m->record_time = 0.0f;
    m->path.positions.emplace_back(0.0f, point);
    m->last_point = point;
}

void BrushEffect::record(float dt, math::Point2<float> point)
{
    if (m->state != kRecording)
        return;
    m->record_time += dt;
    // Keys carry the time since the recording began, summed from the steps: steps of 0.1 and 0.2
    // give keys at 0.1 and about 0.3.
    m->path.positions.emplace_back(m->record_time, point);
    // Stamping the whole stretch from the last point leaves no gaps when the pointer moves fast.
    m->stamp(truncated(m->last_point), truncated(point));
    m->last_point = point;
}

void BrushEffect::start(int mode, float play_time)
{
    m->check_images();
    m->mode = mode;
    m->state = kPlaying;
    m->player.set_curves(m->path);
    // Each replay begins from the mode's starting alpha, whatever a recording or an earlier replay
    // left in the copy.
    m->apply_start_alpha();
    m->play_time = play_time;
}

void BrushEffect::update_play(float dt)
{
    const ProfileScope scope("BrushEffect::update_play()");
    if (m->state != kPlaying)
        return;
    const float length = duration();
    // Such a replay has no usable speed: the division below would be by zero, or the player would
    // not move forward.
    if (length <= 0.0f || m->play_time <= 0.0f) {
        m->finish_at_once();
        return;
    }
    // The position has to be read before the player advances, as the stamp covers the straight
    // stretch from there to the new position. A large `dt` therefore cuts the path's corners.
    const PointI from = truncated(m->player.position());
    // Path time is scaled to play time: a path of 4 seconds replayed in 2 advances by 0.2 for a
    // `dt` of 0.1. Passing the end does not change the state, which stays playing until `stop` or
    // a new recording.
    m->player.update(length / m->play_time * dt);
    m->stamp(from, truncated(m->player.position()));
}

void BrushEffect::stop()
{
    m->state = kIdle;
}

int BrushEffect::count_pixels_near(math::Point2<int> a, math::Point2<int> b, int min_alpha) const
{
    if (!m->image_curr)
        return 0;
    const std::uint32_t* bits = m->image_curr->GetBits();
    const int width = m->image_curr->GetWidth();
    int count = 0;
    // The current brush's size sets the radius, so set_brush or loading brush data changes what is
    // counted.
    for_each_pixel_near(*m->image_curr, a, b, m->brush.size / 2.0f, [&](int px, int py, float) {
        if (alpha_of(bits[py * width + px]) >= min_alpha)
            ++count;
    });
    return count;
}

int BrushEffect::state() const
{
    return m->state;
}

bool BrushEffect::finished() const
{
    // Asks the player alone, whatever the state is.
    return m->player.finished();
}

const std::shared_ptr<Vorn::MemoryImage>& BrushEffect::current_image() const
{
    return m->image_curr;
}

math::Point2<float> BrushEffect::brush_position() const
{
    if (m->player.has_no_positions())
        return {};
    return m->player.position();
}

float BrushEffect::play_time() const
{
    return m->play_time;
}

float BrushEffect::duration() const
{
    const auto [low, high] = m->path.time_range();
    // A path whose keys all share one time has length 0, which sends update_play to
    // finish_at_once.
    return high > low ? high - low : 0.0f;
}

float BrushEffect::played_time() const
{
    // Path time is scaled back to play time: with a path of 4 seconds and a play time of 2, a
    // player clock of 1 gives 0.5. Without a length there is no ratio, so the result jumps from 0
    // to the full play time on finishing.
    const float length = duration();
    if (length <= 0.0f)
        return finished() ? m->play_time : 0.0f;
    // The player's clock runs on past the end; the replay itself does not.
    return std::min(m->play_time, m->player.time() * m->play_time / length);
}

const logic::MotionCurves& BrushEffect::path() const
{
    return m->path;
}

void BrushEffect::save_brush_data(const std::string& file_name) const
{
    // A missing image is reported and its size written as 0 by 0, which load_brush_data takes as a
    // path not to be stretched.
    if (!m->image_orig)
        expect_failed("m->image_orig");
    // Written aside and moved over the old file, so a failed write keeps it.
    const std::string temporary = file_name + ".tmp";
    try {
        io::OFStream out;
        io::open_for_writing(out, temporary, AbstractFile::kOut | AbstractFile::kTrunc | AbstractFile::kBinary);
        // The order and widths of these fields must match the reads in load_brush_data.
        out.write_pod1(kFileVersion);
        out.write_pod4(std::int32_t{m->image_orig ? m->image_orig->GetCelWidth() : 0});
        out.write_pod4(std::int32_t{m->image_orig ? m->image_orig->GetCelHeight() : 0});
        m->brush.write(out);
        m->path.write(out);
        // Closed before the move, so that the finished file is what replaces the old one.
        out.close();
        if (!File::replace(temporary, file_name))
            throw io::Failure(("Cannot replace the brush data file " + file_name).c_str());
    } catch (const std::exception& error) {
        File::remove(temporary);
        throw io::Failure(("Cannot write the brush data file " + file_name + ": " + error.what()).c_str());
    }
}

void BrushEffect::load_brush_data(const std::string& file_name)
{
    // Everything is read into locals and handed over at the very end, so a file that cannot be
    // read or is damaged leaves the present path and brush as they were.
    std::int32_t width = 0;
    std::int32_t height = 0;
    BrushParams brush;
    logic::MotionCurves path;
    try {
        io::IArcStream in;
        in.open(file_name, AbstractFile::kIn | AbstractFile::kBinary);
        std::uint8_t version = 0;
        in.read_pod1(version).read_pod4(width).read_pod4(height);
        brush.read(in);
        path.read(in);
    } catch (const std::exception& error) {
        throw io::Failure(("Cannot read the brush data file " + file_name + ": " + error.what()).c_str());
    }
    // The path was recorded on an image of its own size; it is stretched to
    // this one's, and the brush grows with the larger stretch.
    if (!m->image_orig)
        expect_failed("m->image_orig");
    else if (width > 0 && height > 0) {
        // A path recorded at 200 by 100 and loaded for 400 by 150 has sx = 2 and sy = 1.5: the
        // point (50, 40) moves to (100, 60) and the brush doubles. The key times are not changed.
        const float sx = static_cast<float>(m->image_orig->GetCelWidth()) / static_cast<float>(width);
        const float sy = static_cast<float>(m->image_orig->GetCelHeight()) / static_cast<float>(height);
        if (sx != 1.0f || sy != 1.0f) {
            brush.scale(std::max(sx, sy));
            for (auto& key : path.positions) {
                key.second.x *= sx;
                key.second.y *= sy;
            }
        }
    }
    // A stroke no picture can have would overflow the replay's pixel
    // arithmetic: such a file is damaged.
    const auto sane = [](float value) { return std::isfinite(value) && std::fabs(value) <= kMaxValue; };
    // Tested after the stretch, so values that only the scaling pushed out of range are caught as
    // well.
    if (!sane(brush.size) || !sane(brush.alpha_max) || !sane(brush.smooth_len))
        throw io::Failure(("Damaged brush data file " + file_name + ": the brush is out of range").c_str());
    for (const auto& [time, point] : path.positions)
        if (!sane(time) || !sane(point.x) || !sane(point.y))
            throw io::Failure(("Damaged brush data file " + file_name + ": the path is out of range").c_str());
    m->path = std::move(path);
    set_brush(brush);
}

} // namespace vantr::game::gui
