/*
 * Checks the numbers that come out of the mixer: scaling, sample formats, resampling, looping,
 * summing and shared samples. A test builds buffers, starts them and pulls an exact count of
 * frames with mix, so time moves only as far as it asks. Output alternates left and right samples,
 * and left picks out one side where both are alike. Buffers still playing add into later mixes,
 * which is why tests stop them, let them run out or drop them.
 */
#include "SoundTestSupport.h"

#include "platform/sound/WaveOutVolume.h"

using namespace platform;

using Samples = std::vector<int16_t>;

// Volume lowers both sides, and pan lowers one more: a positive pan the left, a negative pan the
// right. Volume -600 with pan 2000 gives -2600 on the left and -600 on the right.
TEST_F(SoundTest, VolumeAndPanScaleEachSideByHundredthsOfADecibel)
{
    struct Case { int32_t volume; int32_t pan; int left_db; int right_db; };
    const Case cases[] = {
        {0, 0, 0, 0},           {-600, 0, -600, -600},       {-2000, 0, -2000, -2000},
        {-6000, 0, -6000, -6000}, {0, 2000, -2000, 0},      {0, -3000, 0, -3000},
        {-600, 2000, -2600, -600}, {-1000, -10000, -1000, -11000}, {0, 10000, -10000, 0},
    };
    const Samples samples = {10000, -20000, 32767, -32768, 1, 0};
    for (const auto& c : cases) {
        // A new buffer for each row; the previous one has been let go, so its sound cannot add to
        // this mix.
        auto buffer = make_buffer(samples);
        ASSERT_EQ(buffer->set_volume(c.volume), DS_OK);
        ASSERT_EQ(buffer->set_pan(c.pan), DS_OK);
        ASSERT_EQ(buffer->play(0), DS_OK);
        const Samples out = mix(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            // One step of tolerance leaves room for rounding.
            EXPECT_NEAR(out[2 * i], scaled(samples[i], c.left_db), 1.0) << c.volume << "/" << c.pan << " frame " << i;
            EXPECT_NEAR(out[2 * i + 1], scaled(samples[i], c.right_db), 1.0) << c.volume << "/" << c.pan << " frame " << i;
        }
    }
}

TEST_F(SoundTest, FullVolumePassesSamplesExactlyAndMinimumIsSilent)
{
    const Samples samples = {32767, -32768, 12345, -1};
    auto loud = make_buffer(samples);
    ASSERT_EQ(loud->play(0), DS_OK);
    // No tolerance here: at full volume even the extreme values must come through unchanged.
    EXPECT_EQ(left(mix(4)), samples);

    auto quiet = make_buffer(samples);
    ASSERT_EQ(quiet->set_volume(DSBVOLUME_MIN), DS_OK);
    ASSERT_EQ(quiet->play(0), DS_OK);
    EXPECT_EQ(mix(4), Samples(8, 0));
}

TEST_F(SoundTest, SystemOutputVolumeScalesTheMix)
{
    // The output level is shared by everything that plays, so it goes back to full even when an
    // ASSERT leaves the test early.
    struct Restore { ~Restore() { set_wave_out_volume(kWaveOutVolumeMax); } } restore;
    const Samples samples = {32767, -32768, 12345, -2};
    struct Case { uint32_t level; Samples left; };
    // Level 32767 is just under half, and fractions are dropped towards zero: 12345 becomes 6172,
    // -32768 becomes -16383 and -2 becomes 0.
    const Case cases[] = {
        {kWaveOutVolumeMax, samples},
        {32767, {16383, -16383, 6172, 0}},
        {0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        set_wave_out_volume(c.level);
        auto buffer = make_buffer(samples);
        ASSERT_EQ(buffer->play(0), DS_OK);
        EXPECT_EQ(left(mix(4)), c.left) << "level " << c.level;
    }
}

TEST_F(SoundTest, FormatsReadAsSignedSixteenOrUnsignedEightBits)
{
    struct Case { WaveFormat format; std::vector<uint8_t> bytes; Samples out; };
    // Eight-bit samples have their middle at 128 and are stretched by 256: 255 gives 127 * 256 =
    // 32512 and 0 gives -32768. Sixteen-bit samples store the low byte first, so 0x10, 0x27 is
    // 10000. A mono sample appears on both sides.
    const Case cases[] = {
        {pcm(1, 44100, 8), {128, 255, 0, 129}, {0, 0, 32512, 32512, -32768, -32768, 256, 256}},
        {pcm(2, 44100, 8), {0, 255, 130, 126}, {-32768, 32512, 512, -512}},
        {pcm(2, 44100, 16), {0x10, 0x27, 0xF0, 0xD8, 0xFF, 0x7F, 0x00, 0x80}, {10000, -10000, 32767, -32768}},
    };
    for (const auto& c : cases) {
        auto buffer = make_raw(c.bytes, c.format);
        ASSERT_EQ(buffer->play(0), DS_OK);
        EXPECT_EQ(mix(c.out.size() / 2), c.out) << c.format.channels << " x " << c.format.bits_per_sample;
    }
}

// The output runs at 44100 frames a second, so the read position moves by frequency / 44100 per
// output frame. At 22050 that is half a frame: 0, then 500 halfway to 1000, and so on. After the
// last sample there is nothing to blend towards, so 3000 is repeated once before silence.
TEST_F(SoundTest, FrequencyResamplesWithLinearInterpolation)
{
    struct Case { uint32_t rate; uint32_t frequency; Samples left; };
    const Case cases[] = {
        // Half the output rate: every other frame lies halfway; the last frame holds.
        {22050, 0, {0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}},
        // Twice the output rate skips every other frame.
        {44100, 88200, {0, 2000, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A quarter: three frames between two samples.
        {44100, 11025, {0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2250}},
    };
    for (const auto& c : cases) {
        auto buffer = make_buffer({0, 1000, 2000, 3000}, 1, c.rate);
        // Zero marks a row that leaves the frequency alone, so the buffer plays at the rate of its
        // format.
        if (c.frequency != 0) {
            ASSERT_EQ(buffer->set_frequency(c.frequency), DS_OK);
        }
        ASSERT_EQ(buffer->play(0), DS_OK);
        EXPECT_EQ(left(mix(10)), c.left) << c.rate << " at " << c.frequency;
    }
}

TEST_F(SoundTest, LoopingWrapsAndPlainPlayStopsAtTheEndRewound)
{
    auto looping = make_buffer({100, 200, 300});
    ASSERT_EQ(looping->play(DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(left(mix(8)), (Samples{100, 200, 300, 100, 200, 300, 100, 200}));
    EXPECT_EQ(status(*looping), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    uint32_t play_cursor = 0, write_cursor = 0;
    ASSERT_EQ(looping->get_current_position(play_cursor, write_cursor), DS_OK);
    // Eight frames over a loop of three leave the position at frame 2, which is byte 4.
    EXPECT_EQ(play_cursor, 4u);
    mix(1);
    ASSERT_EQ(looping->get_current_position(play_cursor, write_cursor), DS_OK);
    EXPECT_EQ(play_cursor, 0u) << "a loop that just wrapped is at its start";
    // Otherwise the loop would keep sounding in the mixes below.
    looping->stop();

    auto once = make_buffer({100, 200, 300});
    ASSERT_EQ(once->play(0), DS_OK);
    EXPECT_EQ(left(mix(2)), (Samples{100, 200}));
    EXPECT_EQ(status(*once), DSBSTATUS_PLAYING);
    EXPECT_EQ(left(mix(1)), (Samples{300}));
    EXPECT_EQ(status(*once), 0u) << "stopped as soon as its last frame played";
    ASSERT_EQ(once->get_current_position(play_cursor, write_cursor), DS_OK);
    EXPECT_EQ(play_cursor, 0u);
    EXPECT_EQ(mix(2), Samples(4, 0));

    ASSERT_EQ(once->play(0), DS_OK);
    EXPECT_EQ(left(mix(4)), (Samples{100, 200, 300, 0})) << "plays again from the start";
}

// At half the output rate every second value lies between two samples. After 1000 the neighbour is
// the first sample, 0, so the blend is 500 rather than a held 1000.
TEST_F(SoundTest, LoopingBlendsItsLastFrameTowardsItsFirst)
{
    auto buffer = make_buffer({0, 1000}, 1, 22050);
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(left(mix(6)), (Samples{0, 500, 1000, 500, 0, 500}));
}

TEST_F(SoundTest, StopKeepsThePositionAndPlayGoesOnFromIt)
{
    auto buffer = make_buffer({1, 2, 3, 4, 5});
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(left(mix(2)), (Samples{1, 2}));
    ASSERT_EQ(buffer->stop(), DS_OK);
    // Mixing while stopped must not move the position, or the next play would miss a frame.
    EXPECT_EQ(mix(1), Samples(2, 0));
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(left(mix(2)), (Samples{3, 4}));
    // The position counts bytes: 2 is the second frame, and the jump takes effect while the buffer
    // plays.
    ASSERT_EQ(buffer->set_current_position(2), DS_OK);
    EXPECT_EQ(left(mix(2)), (Samples{2, 3}));
}

TEST_F(SoundTest, VoicesAddUpAndSaturateAtSixteenBits)
{
    auto a = make_buffer({30000, -30000, 1000});
    auto b = make_buffer({30000, -30000, -3000});
    ASSERT_EQ(a->play(0), DS_OK);
    ASSERT_EQ(b->play(0), DS_OK);
    // The sums 60000 and -60000 are clamped to the 16-bit limits instead of wrapping round, while
    // 1000 - 3000 stays exact.
    EXPECT_EQ(left(mix(3)), (Samples{32767, -32768, -2000}));
}

TEST_F(SoundTest, DuplicatesShareSamplesButPlayOnTheirOwn)
{
    auto source = make_buffer({1000, 2000, 3000, 4000}, 1, 22050);
    ASSERT_EQ(source->set_volume(-2000), DS_OK);
    ASSERT_EQ(source->play(DSBPLAY_LOOPING), DS_OK);
    // Moves the source off its start, so that a copy which took over its position would be
    // noticed.
    mix(3);

    std::shared_ptr<SoundBuffer> copy;
    ASSERT_EQ(device->duplicate_buffer(source, copy), DS_OK);
    // The copy takes over volume and frequency but not the playing state.
    EXPECT_EQ(status(*copy), 0u);
    uint32_t frequency = 0;
    int32_t volume = 0;
    ASSERT_EQ(copy->get_frequency(frequency), DS_OK);
    ASSERT_EQ(copy->get_volume(volume), DS_OK);
    EXPECT_EQ(frequency, 22050u);
    EXPECT_EQ(volume, -2000);

    source->stop();
    ASSERT_EQ(copy->set_volume(0), DS_OK);
    // At the output rate each frame is heard once, without blended values in between.
    ASSERT_EQ(copy->set_frequency(44100), DS_OK);
    ASSERT_EQ(copy->play(0), DS_OK);
    EXPECT_EQ(left(mix(2)), (Samples{1000, 2000})) << "from its own start, at its own levels";

    // Samples written through the source are what the copy plays.
    write(*source, {0x10, 0x27, 0x20, 0x4E, 0x30, 0x75, 0x00, 0x00});
    // The copy has played two frames, so it goes on with the third and fourth new samples: 0x30,
    // 0x75 is 30000, then 0.
    EXPECT_EQ(left(mix(2)), (Samples{30000, 0}));

    source.reset();
    ASSERT_EQ(copy->play(0), DS_OK);
    EXPECT_EQ(left(mix(1)), (Samples{10000})) << "the samples outlive the source";
}

// The lock is taken through the copy, yet it silences the original, since both use the same
// samples. Time still passes: two silent frames go by, so the sound returns with 3 rather than 1.
// The lock covers only the first frame, but the second is silent too.
TEST_F(SoundTest, LockedSamplesPlaySilentlyAndKeepTime)
{
    auto buffer = make_buffer({1, 2, 3, 4, 5, 6});
    auto copy = std::shared_ptr<SoundBuffer>();
    ASSERT_EQ(device->duplicate_buffer(buffer, copy), DS_OK);
    LockedRegion first, second;
    ASSERT_EQ(copy->lock(0, 2, first, second, 0), DS_OK);
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(mix(2), Samples(4, 0));
    ASSERT_EQ(copy->unlock(first, second), DS_OK);
    EXPECT_EQ(left(mix(3)), (Samples{3, 4, 5}));

    // A buffer let go while locking gives its locks back.
    ASSERT_EQ(copy->lock(0, 2, first, second, 0), DS_OK);
    copy.reset();
    // If the lock outlived the copy, the last sample, 6, would be silent.
    EXPECT_EQ(left(mix(2)), (Samples{6, 0}));
}
