/*
 * Checks sound buffers call by call: level limits, capability flags, descriptions, the primary
 * buffer, locking, loss and the play flags. Buffers come from the fixture's device, and tests that
 * need to hear the outcome pull frames by hand with mix, which returns two samples per frame. Most
 * checks are tables of calls with the result code expected and the state left behind. Refused
 * calls matter as much as accepted ones, because they must leave the buffer as it was.
 */
#include "SoundTestSupport.h"

#include "platform/window/Window.h"

using namespace platform;

// The rows share one buffer and build on each other, so their order matters. Pan 10001 is refused
// and must leave the 10000 set by the row before it. The last row sets frequency 0, which brings
// back the buffer's own rate of 22050 instead of being refused as below 100.
TEST_F(SoundTest, LevelsOutsideTheirLimitsAreRefusedAndKeepThePreviousValue)
{
    auto buffer = make_buffer({0, 0}, 1, 22050);
    struct Case { const char* call; int64_t value; ResultCode result; int64_t kept; };
    const Case cases[] = {
        {"volume", -10000, DS_OK, -10000},           {"volume", 0, DS_OK, 0},
        {"volume", -10001, DSERR_INVALIDPARAM, 0},   {"volume", 1, DSERR_INVALIDPARAM, 0},
        {"pan", 10000, DS_OK, 10000},                {"pan", 10001, DSERR_INVALIDPARAM, 10000},
        {"pan", -10000, DS_OK, -10000},              {"pan", -10001, DSERR_INVALIDPARAM, -10000},
        {"frequency", 100, DS_OK, 100},              {"frequency", 99, DSERR_INVALIDPARAM, 100},
        {"frequency", 100000, DS_OK, 100000},        {"frequency", 100001, DSERR_INVALIDPARAM, 100000},
        {"frequency", 0, DS_OK, 22050},
    };
    for (const auto& c : cases) {
        const std::string call = c.call;
        // Wide enough for both the signed levels and the unsigned frequency, so one comparison
        // serves all three calls.
        int64_t now = 0;
        if (call == "volume") {
            EXPECT_EQ(buffer->set_volume(int32_t(c.value)), c.result) << c.value;
            int32_t v = 0;
            buffer->get_volume(v);
            now = v;
        } else if (call == "pan") {
            EXPECT_EQ(buffer->set_pan(int32_t(c.value)), c.result) << c.value;
            int32_t v = 0;
            buffer->get_pan(v);
            now = v;
        } else {
            EXPECT_EQ(buffer->set_frequency(uint32_t(c.value)), c.result) << c.value;
            uint32_t v = 0;
            buffer->get_frequency(v);
            now = v;
        }
        EXPECT_EQ(now, c.kept) << call << " " << c.value;
    }
}

TEST_F(SoundTest, ControlsNeedTheirCapabilityFlag)
{
    // Without any control flag the getters are refused as well as the setters.
    auto plain = make_buffer({0, 0}, 1, 44100, DSBCAPS_STATIC);
    int32_t level = 0;
    uint32_t frequency = 0;
    EXPECT_EQ(plain->set_volume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->get_volume(level), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->set_pan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->set_frequency(22050), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->get_frequency(frequency), DSERR_CONTROLUNAVAIL);

    // Each control is granted by itself: the volume flag does not open up the pan.
    auto volume_only = make_buffer({0, 0}, 1, 44100, DSBCAPS_CTRLVOLUME);
    EXPECT_EQ(volume_only->set_volume(-100), DS_OK);
    EXPECT_EQ(volume_only->set_pan(100), DSERR_CONTROLUNAVAIL);
}

TEST_F(SoundTest, BufferDescriptionsAreChecked)
{
    const WaveFormat good = pcm(2, 22050);
    WaveFormat float_samples = good;
    // The rest of the format stays valid, so the tag alone must cause the refusal.
    float_samples.format_tag = 3;
    WaveFormat wrong_align = good;
    wrong_align.block_align = 2;
    WaveFormat wrong_rate = good;
    // Two channels take at least two bytes per frame, so 22050 frames a second cannot fit in 22050
    // bytes a second.
    wrong_rate.bytes_per_second = 22050;
    struct Case { const char* what; uint32_t flags; uint32_t bytes; WaveFormat format; bool with_format; ResultCode result; };
    // Formats that cannot be played give DSERR_BADFORMAT, while fields that contradict each other
    // give DSERR_INVALIDPARAM. The size limits are tried from both ends: 4 bytes pass and 3 do
    // not. A primary buffer must come with size 0, no format and no controls.
    const Case cases[] = {
        {"good", kControls | DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE | DSBCAPS_GLOBALFOCUS, 4, good, true, DS_OK},
        {"no format", kControls, 400, good, false, DSERR_INVALIDPARAM},
        {"below the least size", 0, 3, good, true, DSERR_INVALIDPARAM},
        {"above the largest size", 0, 0x10000000, good, true, DSERR_INVALIDPARAM},
        {"unknown flag", 0x80000000, 400, good, true, DSERR_INVALIDPARAM},
        {"float samples", 0, 400, float_samples, true, DSERR_BADFORMAT},
        {"three channels", 0, 400, pcm(3, 22050), true, DSERR_BADFORMAT},
        {"24 bits", 0, 400, pcm(1, 22050, 24), true, DSERR_BADFORMAT},
        {"rate below 100", 0, 400, pcm(1, 99), true, DSERR_BADFORMAT},
        {"rate above 100000", 0, 400, pcm(1, 100001), true, DSERR_BADFORMAT},
        {"block align disagrees", 0, 400, wrong_align, true, DSERR_INVALIDPARAM},
        {"bytes per second disagree", 0, 400, wrong_rate, true, DSERR_INVALIDPARAM},
        {"primary with a size", DSBCAPS_PRIMARYBUFFER, 400, good, false, DSERR_INVALIDPARAM},
        {"primary with a format", DSBCAPS_PRIMARYBUFFER, 0, good, true, DSERR_INVALIDPARAM},
        {"primary with controls", DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME, 0, good, false, DSERR_CONTROLUNAVAIL},
    };
    for (const auto& c : cases) {
        // The description only points at the format, which lives in the table and so outlasts the
        // call; a null pointer stands for no format.
        const SoundBufferDescription description{c.flags, c.bytes, c.with_format ? &c.format : nullptr};
        std::shared_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device->create_buffer(description, buffer), c.result) << c.what;
        // A buffer must come back exactly when creation succeeds.
        EXPECT_EQ(buffer != nullptr, c.result == DS_OK) << c.what;
    }
}

// The steps climb from no level to normal to priority, since each level changes what set_format
// answers. The order must stay: the refusal at normal level has to be seen before priority is
// granted.
TEST_F(SoundTest, PrimaryBufferTakesItsFormatAtPriorityLevelOnly)
{
    std::shared_ptr<SoundBuffer> primary;
    // The primary is described without size or format, so the format read next is the device's
    // default.
    ASSERT_EQ(device->create_buffer({DSBCAPS_PRIMARYBUFFER, 0, nullptr}, primary), DS_OK);
    WaveFormat format;
    ASSERT_EQ(primary->get_format(format), DS_OK);
    EXPECT_EQ(format.samples_per_second, 44100u);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bits_per_sample, 16);

    const WaveFormat asked = pcm(1, 22050);
    Window window("sound", 64, 64);
    // A missing window and the levels 0 and 5 are refused.
    EXPECT_EQ(device->set_cooperative_level(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
    EXPECT_EQ(device->set_cooperative_level(&window, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(device->set_cooperative_level(&window, 5), DSERR_INVALIDPARAM);
    ASSERT_EQ(device->set_cooperative_level(&window, DSSCL_NORMAL), DS_OK);
    EXPECT_EQ(primary->set_format(asked), DSERR_PRIOLEVELNEEDED);
    ASSERT_EQ(device->set_cooperative_level(&window, DSSCL_PRIORITY), DS_OK);
    // Priority gives the right to change the format, but the format itself is still checked.
    EXPECT_EQ(primary->set_format(pcm(1, 22050, 24)), DSERR_BADFORMAT);
    ASSERT_EQ(primary->set_format(asked), DS_OK);
    ASSERT_EQ(primary->get_format(format), DS_OK);
    EXPECT_EQ(format.samples_per_second, 22050u);

    // The mixer owns the primary's samples: it cannot be played, locked or copied.
    LockedRegion first, second;
    std::shared_ptr<SoundBuffer> copy;
    EXPECT_EQ(primary->play(DSBPLAY_LOOPING), DSERR_INVALIDCALL);
    EXPECT_EQ(primary->lock(0, 4, first, second, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(device->duplicate_buffer(primary, copy), DSERR_INVALIDCALL);
    EXPECT_EQ(device->duplicate_buffer(nullptr, copy), DSERR_INVALIDPARAM);
    // Neither refused duplication may hand out a buffer.
    EXPECT_EQ(copy, nullptr);
    // An ordinary buffer keeps the format it was created with.
    EXPECT_EQ(make_buffer({0, 0})->set_format(asked), DSERR_INVALIDCALL);
}

// A lock that runs past the end is split in two: the first region goes up to the end and the
// second goes on from the start. With 16 bytes, locking 10 at offset 12 gives 4 bytes at 12 and 6
// at 0. Unlocking must present regions that match a lock still held.
TEST_F(SoundTest, LocksHandOutWrappingRegionsAndUnlockNeedsThem)
{
    auto buffer = make_buffer(std::vector<int16_t>(8, 0));  // 16 bytes
    LockedRegion first, second;
    struct Case { uint32_t offset; uint32_t bytes; uint32_t flags; ResultCode result; uint32_t first_at; uint32_t first_bytes; uint32_t second_bytes; };
    // The entire-buffer flag overrides the byte count but not the offset: from 6 it gives 10 bytes
    // to the end and 6 from the start. Without it a count of 0 is refused, as are 17 bytes, an
    // offset of 16 and the unknown flag 4.
    const Case cases[] = {
        {0, 16, 0, DS_OK, 0, 16, 0},
        {4, 8, 0, DS_OK, 4, 8, 0},
        {12, 10, 0, DS_OK, 12, 4, 6},
        {15, 16, 0, DS_OK, 15, 1, 15},
        {6, 0, DSBLOCK_ENTIREBUFFER, DS_OK, 6, 10, 6},
        {0, 0, 0, DSERR_INVALIDPARAM, 0, 0, 0},
        {0, 17, 0, DSERR_INVALIDPARAM, 0, 0, 0},
        {16, 1, 0, DSERR_INVALIDPARAM, 0, 0, 0},
        {0, 4, 0x4, DSERR_INVALIDPARAM, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(buffer->lock(c.offset, c.bytes, first, second, c.flags), c.result) << c.offset << "+" << c.bytes;
        // A refused lock leaves nothing to measure or to unlock.
        if (c.result != DS_OK)
            continue;
        LockedRegion base, unused;
        // A one-byte lock at offset 0 yields the start address to measure from. It is taken while
        // the first lock is held, so overlapping locks must be allowed.
        ASSERT_EQ(buffer->lock(0, 1, base, unused, 0), DS_OK);
        EXPECT_EQ(first.data - base.data, c.first_at);
        EXPECT_EQ(first.bytes, c.first_bytes);
        EXPECT_EQ(second.bytes, c.second_bytes);
        // Without a wrap the second region has no address at all.
        EXPECT_EQ(second.data, c.second_bytes ? base.data : nullptr);
        ASSERT_EQ(buffer->unlock(base, unused), DS_OK);
        ASSERT_EQ(buffer->unlock(first, second), DS_OK);
    }

    ASSERT_EQ(buffer->lock(4, 8, first, second, 0), DS_OK);
    // One region claims a byte more than was locked, the other starts a byte late. Both are
    // refused, and the lock must survive that, because the unlock below still has to succeed.
    LockedRegion grown = first;
    ++grown.bytes;
    LockedRegion moved = first;
    ++moved.data;
    EXPECT_EQ(buffer->unlock(grown, second), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->unlock(moved, second), DSERR_INVALIDPARAM);
    LockedRegion written = first;
    written.bytes = 2;
    EXPECT_EQ(buffer->unlock(written, second), DS_OK) << "fewer bytes than locked is what was written";
    EXPECT_EQ(buffer->unlock(first, second), DSERR_INVALIDPARAM) << "already unlocked";

    // From the write cursor: the frame the mixer reads next.
    ASSERT_EQ(buffer->set_current_position(6), DS_OK);
    // Offset 0 is passed, yet the region must start at byte 6, where the position was just set.
    ASSERT_EQ(buffer->lock(0, 2, first, second, DSBLOCK_FROMWRITECURSOR), DS_OK);
    LockedRegion base, unused;
    ASSERT_EQ(buffer->lock(0, 1, base, unused, 0), DS_OK);
    EXPECT_EQ(first.data - base.data, 6);
    // Positions run from 0 to 15 here, so the size itself is already out of range.
    EXPECT_EQ(buffer->set_current_position(16), DSERR_INVALIDPARAM);
}

// Losing a buffer ends its playback and blocks play and lock until restore is called. Restoring
// lifts the block but does not resume the sound, so the status is 0 even though the buffer was
// looping before.
TEST_F(SoundTest, ALostBufferStopsAndRefusesUntilRestored)
{
    auto buffer = make_buffer({7, 8, 9});
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    buffer->lose();
    EXPECT_EQ(status(*buffer), DSBSTATUS_BUFFERLOST);
    // One frame is two samples, left and right, and both must be silent.
    EXPECT_EQ(mix(1), std::vector<int16_t>(2, 0));
    LockedRegion first, second;
    EXPECT_EQ(buffer->play(0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->lock(0, 2, first, second, 0), DSERR_BUFFERLOST);
    ASSERT_EQ(buffer->restore(), DS_OK);
    EXPECT_EQ(status(*buffer), 0u);
    ASSERT_EQ(buffer->play(0), DS_OK);
    // Nothing was mixed before the loss, so playback begins with the first sample.
    EXPECT_EQ(left(mix(1)), std::vector<int16_t>{7});
}

TEST_F(SoundTest, PlayRefusesUnknownFlagsAndChangesOnlyLoopingWhilePlaying)
{
    auto buffer = make_buffer({1, 2, 3});
    EXPECT_EQ(buffer->play(0x2), DSERR_INVALIDPARAM);
    EXPECT_EQ(status(*buffer), 0u);
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(left(mix(2)), (std::vector<int16_t>{1, 2}));
    // Playing again without the loop flag neither rewinds nor restarts. Frames 1 and 2 are already
    // out, so 3 follows, and then the buffer ends instead of wrapping.
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(left(mix(3)), (std::vector<int16_t>{3, 0, 0}));
    EXPECT_EQ(status(*buffer), 0u);
}
