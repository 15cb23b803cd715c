#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Gains of one voice for the left and right output channel in 16.16 fixed
// point: 65536 passes a sample unchanged.
struct VoiceGains
{
    int32_t left = 0;
    int32_t right = 0;
};

// PCM frames a voice plays from (8-bit unsigned or 16-bit signed, mono or
// stereo). `readable` (at least `frames`) counts the frames that may be read:
// a frame just past the playing ones, when there is one, is what the last
// playing frame blends towards.
struct SampleSpan
{
    const uint8_t* data = nullptr;
    uint32_t frames = 0;
    uint32_t readable = 0;
    uint16_t channels = 1;
    uint16_t bits = 16;
};

// Positions and steps count frames in 32.32 fixed point.
constexpr int kPositionShift = 32;

// Adds up to `frames` output frames of `span` into `accum` (interleaved
// left/right), starting at `position` and advancing it by `step` per output
// frame. Between two frames the sample is interpolated linearly. A looping
// span wraps to its start (and blends its last frame towards its first); a
// span that does not loop ends at its last frame, which then blends towards
// nothing but itself. Returns the frames added: fewer than asked only when a
// span that does not loop has ended, `position` then lying at or past its end.
size_t mix_span(const SampleSpan& span, bool looping, uint64_t& position, uint64_t step, VoiceGains gains,
                int32_t* accum, size_t frames);

// Advances `position` as mix_span would, reading nothing.
size_t skip_span(uint32_t span_frames, bool looping, uint64_t& position, uint64_t step, size_t frames);

} // namespace platform
