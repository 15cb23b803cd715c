/*
 * Checks streams, voices that fetch their samples from a callback while the mixer runs. Play
 * starts a stream, mix makes it ask for frames as needed, and a callback that gives fewer than
 * wanted marks the end. Volume, pan and frequency keep to the limits of ordinary buffers. A known
 * ramp as the source shows at once when a frame is lost, repeated or blended wrongly.
 */
#include "SoundTestSupport.h"

#include "platform/sound/SoundStream.h"

#include <stdexcept>

using namespace platform;

namespace {

// A mono ramp 0, 2, 4, ... of `frames` frames, handed out as asked.
struct Ramp
{
    size_t frames;
    size_t next = 0;
    size_t calls = 0;

    // Returns fewer than wanted at the end of the ramp, and 0 from then on unless frames is
    // raised.
    size_t operator()(int16_t* samples, size_t wanted)
    {
        ++calls;
        size_t given = 0;
        for (; given < wanted && next < frames; ++given, ++next)
            samples[given] = int16_t(2 * next);
        return given;
    }
};

} // namespace

TEST_F(SoundTest, StreamResamplesAcrossRefillsAndStopsWhenItsSourceRunsDry)
{
    auto ramp = std::make_shared<Ramp>(Ramp{6000});
    // The lambda shares the ramp by pointer, so the test sees the calls counted during the fills.
    SoundStream stream(device->output().mixer(), 1, 22050, [ramp](int16_t* s, size_t n) { return (*ramp)(s, n); });
    stream.play();
    // 6000 frames at half the output rate last 12000 output frames, and one more shows the silence
    // after them. The ramp rises by 2 per source frame, so output frame i must be exactly i, also
    // across refills.
    const std::vector<int16_t> out = left(mix(12001));
    EXPECT_GT(ramp->calls, 1u) << "more than one refill";
    for (size_t i = 0; i < 11999; ++i)
        ASSERT_EQ(out[i], int16_t(i)) << "frame " << i;
    EXPECT_EQ(out[11999], 11998) << "the last frame holds";
    EXPECT_EQ(out[12000], 0);
    EXPECT_FALSE(stream.is_playing());
}

TEST_F(SoundTest, StreamFollowsTheVolumeAndPanRulesOfBuffers)
{
    // The count is in frames, so a stereo callback writes twice as many samples.
    SoundStream stream(device->output().mixer(), 2, 44100, [](int16_t* s, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            s[2 * i] = 10000;
            s[2 * i + 1] = -20000;
        }
        return n;
    });
    EXPECT_EQ(stream.set_volume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(stream.set_pan(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(stream.set_frequency(99), DSERR_INVALIDPARAM);
    ASSERT_EQ(stream.set_volume(-600), DS_OK);
    ASSERT_EQ(stream.set_pan(1500), DS_OK);
    stream.play();
    const std::vector<int16_t> out = mix(5000);
    for (size_t i = 0; i < out.size(); i += 2) {
        // The pan of 1500 lowers the left side only: -600 - 1500 = -2100.
        ASSERT_NEAR(out[i], scaled(10000, -2100), 1.0) << i;
        ASSERT_NEAR(out[i + 1], scaled(-20000, -600), 1.0) << i;
    }
    EXPECT_TRUE(stream.is_playing());
}

TEST_F(SoundTest, StreamPausesWhereItStoppedAndAsksAgainOnceEnded)
{
    auto ramp = std::make_shared<Ramp>(Ramp{3});
    SoundStream stream(device->output().mixer(), 1, 44100, [ramp](int16_t* s, size_t n) { return (*ramp)(s, n); });
    stream.play();
    EXPECT_EQ(left(mix(1)), std::vector<int16_t>{0});
    stream.stop();
    EXPECT_FALSE(stream.is_playing());
    EXPECT_EQ(left(mix(1)), std::vector<int16_t>{0});
    stream.play();
    // The frame mixed while stopped took nothing from the source, so 2 and 4 still follow.
    EXPECT_EQ(left(mix(3)), (std::vector<int16_t>{2, 4, 0}));
    EXPECT_FALSE(stream.is_playing());

    // One more frame becomes available after the end; playing again must ask the source anew and
    // get 2 * 3 = 6.
    ramp->frames = 4;
    stream.play();
    EXPECT_EQ(left(mix(2)), (std::vector<int16_t>{6, 0}));
}

TEST_F(SoundTest, StreamRefusesFormatsItCannotPlay)
{
    const auto mixer = device->output().mixer();
    const SoundStream::Fill silence = [](int16_t*, size_t n) { return n; };
    EXPECT_THROW(SoundStream(mixer, 3, 44100, silence), std::invalid_argument);
    EXPECT_THROW(SoundStream(mixer, 1, 99, silence), std::invalid_argument);
    // A missing callback is refused at construction, before the mixer could call it.
    EXPECT_THROW(SoundStream(mixer, 1, 44100, nullptr), std::invalid_argument);
    EXPECT_THROW(SoundStream(nullptr, 1, 44100, silence), std::invalid_argument);
}

TEST_F(SoundTest, AStreamsCallbackMayLetGoOfOtherVoicesMidMix)
{
    // The voice mixed before the stream goes away during the stream's fill;
    // the one after it must still be heard in the same pass.
    auto before = make_buffer({100, 100, 100, 100});
    SoundStream stream(device->output().mixer(), 1, 44100, [&before](int16_t* s, size_t n) {
        // Drops the test's only pointer to the buffer from inside the mix; on later fills it is
        // already empty and this does nothing.
        before.reset();
        std::fill_n(s, n, int16_t(10));
        return n;
    });
    auto after = make_buffer({1000, 1000, 1000, 1000});
    ASSERT_EQ(before->play(0), DS_OK);
    stream.play();
    ASSERT_EQ(after->play(0), DS_OK);
    // The dropped voice had already been mixed, so this pass is 100 + 10 + 1000; the next one
    // lacks its 100.
    EXPECT_EQ(left(mix(2)), (std::vector<int16_t>{1110, 1110}));
    EXPECT_EQ(left(mix(2)), (std::vector<int16_t>{1010, 1010}));
}
