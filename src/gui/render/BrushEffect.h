#pragma once

#include "gui/render/BrushParams.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::game::logic {
class MotionCurves;
}

namespace vantr::game::gui {

// Reveals an image or wipes it away by stamping a soft round brush along a
// path: recorded live from the pointer, or replayed from a brush data file
// over a chosen time. The effect changes only the alpha of a private copy of
// the image; the owner draws `current_image`.
class BrushEffect
{
public:
    enum Mode
    {
        kReveal = 0,  // the copy starts transparent and the brush uncovers it
        kWipe = 1,    // the copy starts as the image and the brush clears it
    };
    enum State
    {
        kIdle = 0,
        kRecording = 1,
        kPlaying = 2,
    };

    BrushEffect();
    BrushEffect(const BrushEffect&) = delete;
    BrushEffect& operator=(const BrushEffect&) = delete;
    ~BrushEffect();

    // The image to work on; the current image becomes a copy of it.
    void set_image(std::shared_ptr<Vorn::MemoryImage> image);
    void set_brush(const BrushParams& brush);
    const BrushParams& brush() const;

    // Begins a new path at `point` (nothing is stamped yet).
    void start_recording(math::Point2<float> point, const BrushParams& brush, int mode);
    // While recording: the path goes on to `point`, `dt` seconds later, and
    // the brush is stamped along the new stretch.
    void record(float dt, math::Point2<float> point);
    // Replays the recorded or loaded path so that it takes `play_time` seconds.
    void start(int mode, float play_time);
    // While playing: advances the replay and stamps along the stretch passed.
    void update_play(float dt);
    // Back to idle; the current image keeps its alpha.
    void stop();

    // The pixels of the current image a stamp of a → b visits (within half
    // the brush's size of the segment) whose alpha is at least `min_alpha`.
    int count_pixels_near(math::Point2<int> a, math::Point2<int> b, int min_alpha) const;

    int state() const;
    // The replay has run past the end of the path.
    bool finished() const;
    const std::shared_ptr<Vorn::MemoryImage>& current_image() const;
    // Where the replay is on the path; (0, 0) without a path.
    math::Point2<float> brush_position() const;
    float play_time() const;
    // The length of the path's time range in seconds, 0 when empty.
    float duration() const;
    // Seconds of the replay done so far.
    float played_time() const;
    const logic::MotionCurves& path() const;

    // The brush data file: the size of the image the path was recorded on,
    // the brush and the path. Failures raise the object stream's failure.
    void save_brush_data(const std::string& file_name) const;
    // Loads a path, fitting it and the brush to the current image's size.
    void load_brush_data(const std::string& file_name);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::game::gui
