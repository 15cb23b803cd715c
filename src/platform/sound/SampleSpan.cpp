/*
 * Resamples PCM frames into a stereo accumulator by stepping a fixed-point position and blending
 * neighbouring frames. mix_span picks the mix_frames variant for the sample layout once per call,
 * so the per-frame loop tests no format. skip_span moves the position by arithmetic alone. The
 * caller owns the position and passes it back in to continue where the last call ended.
 */
#include "platform/sound/SampleSpan.h"

namespace platform {

namespace {

struct Frame
{
    int32_t left;
    int32_t right;
};

template <int Bits, int Channels>
Frame read_frame(const uint8_t* data, uint32_t index)
{
    if constexpr (Bits == 16) {
        const uint8_t* p = data + size_t(index) * 2 * Channels;
        // Little-endian bytes; the int16_t cast restores the sign, so 0x00 0x80 gives -32768.
        const int32_t left = int16_t(uint16_t(p[0] | p[1] << 8));
        if constexpr (Channels == 1)
            return {left, left};
        else
            return {left, int16_t(uint16_t(p[2] | p[3] << 8))};
    } else {
        const uint8_t* p = data + size_t(index) * Channels;
        // Recentres unsigned samples on the 16-bit scale: 0 gives -32768, 128 gives 0, 255 gives
        // 32512.
        const int32_t left = (int32_t(p[0]) - 128) * 256;
        if constexpr (Channels == 1)
            return {left, left};
        else
            return {left, (int32_t(p[1]) - 128) * 256};
    }
}

int32_t apply_gain(int32_t sample, int32_t gain)
{
    // Adding 0x8000 rounds to nearest: sample 3 at gain 32768 gives 2, not 1.
    return static_cast<int32_t>((int64_t(sample) * gain + 0x8000) >> 16);
}

template <int Bits, int Channels>
size_t mix_frames(const SampleSpan& span, bool looping, uint64_t& position, uint64_t step, VoiceGains gains,
                  int32_t* accum, size_t frames)
{
    const uint64_t end = uint64_t(span.frames) << kPositionShift;
    size_t done = 0;
    for (; done < frames; ++done) {
        if (position >= end) {
            if (!looping)
                break;
            // The remainder keeps the fraction and copes with steps longer than the span.
            position %= end;
        }
        const uint32_t index = uint32_t(position >> kPositionShift);
        uint32_t next = index + 1;
        if (next >= span.readable)
            next = looping ? 0 : index;
        // 15 bits of fraction keep the blend's product inside 32 bits.
        const int32_t fraction = int32_t((position >> (kPositionShift - 15)) & 0x7FFF);
        const Frame a = read_frame<Bits, Channels>(span.data, index);
        const Frame b = read_frame<Bits, Channels>(span.data, next);
        const int32_t left = a.left + (((b.left - a.left) * fraction) >> 15);
        const int32_t right = a.right + (((b.right - a.right) * fraction) >> 15);
        accum[2 * done] += apply_gain(left, gains.left);
        accum[2 * done + 1] += apply_gain(right, gains.right);
        position += step;
    }
    return done;
}

} // namespace

size_t mix_span(const SampleSpan& span, bool looping, uint64_t& position, uint64_t step, VoiceGains gains,
                int32_t* accum, size_t frames)
{
    // An empty looping span would make the wrap in mix_frames divide by zero.
    if (span.frames == 0 || span.data == nullptr)
        return 0;
    const bool stereo = span.channels == 2;
    if (span.bits == 16)
        return stereo ? mix_frames<16, 2>(span, looping, position, step, gains, accum, frames)
                      : mix_frames<16, 1>(span, looping, position, step, gains, accum, frames);
    return stereo ? mix_frames<8, 2>(span, looping, position, step, gains, accum, frames)
                  : mix_frames<8, 1>(span, looping, position, step, gains, accum, frames);
}

size_t skip_span(uint32_t span_frames, bool looping, uint64_t& position, uint64_t step, size_t frames)
{
    const uint64_t end = uint64_t(span_frames) << kPositionShift;
    // Both end and step are divisors below.
    if (end == 0 || step == 0)
        return 0;
    if (looping) {
        position = (position % end + step * frames) % end;
        return frames;
    }
    if (position >= end)
        return 0;
    // Rounds up to count the outputs that start before the end: 10 units left at step 4 give 3, at
    // 0, 4 and 8.
    const uint64_t to_end = (end - position + step - 1) / step;
    if (to_end >= frames) {
        position += step * frames;
        return frames;
    }
    position += step * to_end;
    return size_t(to_end);
}

} // namespace platform
