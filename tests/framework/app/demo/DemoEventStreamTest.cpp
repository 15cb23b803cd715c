/*
 * Checks the bit-packed stream that records input events and the answers of registry, file, data
 * and HTTP calls. Tests write records into one stream, copy its bytes into a second and read them
 * back there. Times are kept as gaps from mStampUpdate and small mouse moves as differences from
 * the last position, so both sides must start from the same state and read in the order written.
 * For input, ReadEventHeader tells whether the next event is due and ReadInputEvent then takes it.
 */
#include "framework/app/demo/DemoEventStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vorn::Buffer;
using Vorn::DemoEventStream;

namespace {

// The stream's bits as '0'/'1', first written first.
std::string Bits(DemoEventStream& stream)
{
    Buffer& buffer = stream.mBuffer;
    buffer.RewindRead();
    std::string bits;
    while (!buffer.AllRead())
        bits += buffer.ReadBits(1, false) ? '1' : '0';
    // Rewound again so that the caller can still read the stream from its start.
    buffer.RewindRead();
    return bits;
}

// The low `count` bits of a value, lowest first, as the stream stores them: Field(6, 5) is
// "01100".
std::string Field(uint32_t value, int count)
{
    std::string bits;
    for (int i = 0; i < count; ++i)
        bits += (value >> i) & 1 ? '1' : '0';
    return bits;
}

// A playback stream over the bytes of a recorded one.
DemoEventStream Replay(const DemoEventStream& recorded)
{
    // Only the bytes carry over. The last mouse position and the stamp start at their defaults, so
    // a test that recorded from other values must set them here as well.
    DemoEventStream played;
    played.mBuffer.WriteBytes(recorded.mBuffer.DataPointer(), recorded.mBuffer.ByteLength());
    played.mBuffer.RewindRead();
    return played;
}

} // namespace

TEST(DemoEventStream, LongGapsAreBridgedByFillers)
{
    // A filler is ten bits: the largest gap of 15 in four bits, a 0 for the long form, and kind 31
    // in five bits.
    const std::string filler = Field(15, 4) + "0" + Field(31, 5);
    struct Case
    {
        int gap;
        std::string bits;
    };
    // A gap of 15 still fits the four bits. 16 needs one filler and leaves 1; 40 is 15 + 15 + 10,
    // so two fillers and a rest of 10.
    const Case cases[] = {
        {0, Field(0, 4)},
        {15, Field(15, 4)},
        {16, filler + Field(1, 4)},
        {40, filler + filler + Field(10, 4)},
    };
    for (const Case& c : cases) {
        DemoEventStream stream;
        stream.mStampUpdate = 100;
        stream.WriteEvent(100 + c.gap, DemoEventStream::CLOSE);
        // After the gap come six more bits, the long-form 0 and the five-bit kind 6 of CLOSE,
        // hence the + 6.
        EXPECT_EQ(Bits(stream).substr(0, c.bits.size() + 6), c.bits + "0" + Field(6, 5)) << c.gap;
        EXPECT_EQ(stream.mStampUpdate, 100 + c.gap);
    }
}

TEST(DemoEventStream, MouseMovesAreRelativeUpTo31)
{
    struct Case
    {
        int x, y;
        bool relative;
    };
    // Both axes must lie within -31 to 31; a single 32 or -32 makes the whole move absolute.
    const Case cases[] = {{31, -31, true}, {-31, 31, true}, {32, 0, false}, {0, -32, false}, {-40, 700, false}};
    for (const Case& c : cases) {
        DemoEventStream stream;
        stream.mLastMouseX = 100;
        stream.mLastMouseY = 100;
        stream.WriteMouseMove(0, 100 + c.x, 100 + c.y);
        const std::string bits = Bits(stream);
        // Bits 0 to 3 hold the gap, so bit 4 is the flag for the short form.
        EXPECT_EQ(bits.substr(4, 1), c.relative ? "1" : "0") << c.x << "," << c.y;

        DemoEventStream played = Replay(stream);
        // A relative move is stored as a difference, so playback must begin at the same 100, 100
        // to arrive at the same place.
        played.mLastMouseX = 100;
        played.mLastMouseY = 100;
        ASSERT_TRUE(played.ReadEventHeader(0));
        const DemoEventStream::Event event = played.ReadInputEvent();
        EXPECT_EQ(event.mIsShort, c.relative);
        EXPECT_EQ(event.mX, 100 + c.x);
        EXPECT_EQ(event.mY, 100 + c.y);
    }

    // A new stream's last position is 0, 0, which makes this move no change at all.
    DemoEventStream still;
    still.WriteMouseMove(0, 0, 0);
    EXPECT_EQ(still.mBuffer.ByteLength(), 0u) << "an unchanged position writes nothing";
}

TEST(DemoEventStream, InputEventsReplayWithTheirUpdates)
{
    DemoEventStream stream;
    // From 0, 0 this is further than 31, so it is recorded in the long form, as the first expected
    // row says.
    stream.WriteMouseMove(0, 500, 300);
    stream.WriteMouseButton(0, true, -2);
    stream.WriteMouseButton(0, false, 3);
    stream.WriteWheel(3, -1);
    stream.WriteCharacter(3, u'\u0416');
    stream.WriteKey(20, true, 0x70);
    // The gap from 3 to 20 is 17, so a filler stamped 18 comes first and the key follows with a
    // gap of 2.
    stream.WriteKey(20, false, 0x70);
    stream.WriteActivation(21, false);
    stream.WriteMinimized(21, true);
    stream.WriteDisplayMode(22, false, 85);
    stream.WriteEvent(22, DemoEventStream::MOUSE_LEFT);

    struct Expected
    {
        int update;
        bool isShort;
        int kind;
        bool flag;
        int value;
    };
    const Expected expected[] = {
        {0, false, DemoEventStream::MOUSE_MOVE, false, 0},
        {0, true, DemoEventStream::SHORT_MOUSE_BUTTON, true, -2},
        {0, true, DemoEventStream::SHORT_MOUSE_BUTTON, false, 3},
        {3, false, DemoEventStream::MOUSE_WHEEL, false, -1},
        {3, false, DemoEventStream::CHARACTER, false, 0x416},
        {20, false, DemoEventStream::KEY_DOWN, false, 0x70},
        {20, false, DemoEventStream::KEY_UP, false, 0x70},
        {21, false, DemoEventStream::ACTIVATION, false, 0},
        {21, false, DemoEventStream::MINIMIZED, true, 0},
        {22, false, DemoEventStream::DISPLAY_MODE, false, 85},
        {22, false, DemoEventStream::MOUSE_LEFT, false, 0},
    };
    DemoEventStream played = Replay(stream);
    int update = 0;
    for (const Expected& e : expected) {
        // Fillers stand between 0 and 20; nothing else is due before.
        while (!played.ReadEventHeader(update) || played.mEventKind == DemoEventStream::FILLER) {
            // A stamp equal to the current update means a filler is due: it is taken without
            // advancing the time. Otherwise the next event lies ahead and the update moves on by
            // one.
            if (played.mStampUpdate == update)
                played.ReadInputEvent();
            else
                ++update;
        }
        // Stops at the first mismatch, since every later event would be compared out of step.
        ASSERT_EQ(update, e.update);
        const DemoEventStream::Event event = played.ReadInputEvent();
        EXPECT_EQ(event.mIsShort, e.isShort) << e.kind;
        EXPECT_EQ(event.mKind, e.kind);
        EXPECT_EQ(event.mFlag, e.flag) << e.kind;
        EXPECT_EQ(event.mValue, e.value) << e.kind;
        // Events that carry no position report the last one, which stays 500, 300 after the first
        // move.
        EXPECT_EQ(event.mX, 500);
        EXPECT_EQ(event.mY, 300);
    }
    // Only the zero padding of the last byte is left: no further event.
    EXPECT_FALSE(played.ReadEventHeader(update));
    EXPECT_TRUE(played.AtEnd());
}

TEST(DemoEventStream, WheelNotchDownIsStoredAsFF)
{
    DemoEventStream stream;
    stream.WriteWheel(0, -1);
    // Ten bits of gap, form and kind come first; the notch follows as one byte, where -1 is 0xFF.
    EXPECT_EQ(Bits(stream).substr(10, 8), Field(0xFF, 8));
}

TEST(DemoEventStream, AnswersReplayInOrder)
{
    DemoEventStream stream;
    const char value[] = "abc";
    stream.WriteRegistryRead(1, true, 1, value, 3);
    // The same value twice: one copy for a buffer that is large enough, one for a buffer that is
    // too small.
    stream.WriteRegistryRead(1, true, 1, value, 3);
    stream.WriteRegistryRead(1, false, 0, nullptr, 0);
    stream.WriteRegistryWrite(2, true);
    stream.WriteRegistryWrite(2, false);
    Buffer file;
    file.WriteLong(0x01020304);
    stream.WriteFileRead(2, true, file);
    stream.WriteFileRead(2, false, file);
    Buffer data;
    data.WriteText("clip");
    stream.WriteData(2, data);

    DemoEventStream played = Replay(stream);
    char read[8] = {};
    uint32_t type = 0;
    // Goes in as the buffer's capacity, 8, and comes back as the value's length, 3.
    uint32_t length = sizeof read;
    EXPECT_TRUE(played.ReadRegistryRead(1, &type, read, length));
    EXPECT_EQ(std::string(read, length), "abc");
    EXPECT_EQ(type, 1u);
    uint32_t small = 2; // the recorded value does not fit: skipped, refused
    EXPECT_FALSE(played.ReadRegistryRead(1, &type, read, small));
    EXPECT_EQ(small, 2u);
    // Reads the third record, the recorded failure. The value refused above must have been used up
    // whole, or this and all later answers would be misread.
    EXPECT_FALSE(played.ReadRegistryRead(1, &type, read, length));
    EXPECT_TRUE(played.ReadRegistryWrite(2));
    EXPECT_FALSE(played.ReadRegistryWrite(2));
    Buffer readFile;
    EXPECT_TRUE(played.ReadFileRead(2, readFile));
    EXPECT_EQ(readFile.ReadLong(), 0x01020304u);
    EXPECT_FALSE(played.ReadFileRead(2, readFile));
    Buffer readData;
    played.ReadData(2, readData);
    EXPECT_EQ(readData.ReadText(), "clip");
    // Past the end every answer reads as a failure.
    EXPECT_FALSE(played.ReadRegistryWrite(2));
}

TEST(DemoEventStream, HttpResultWaitsForItsTransfer)
{
    DemoEventStream stream;
    stream.WriteHTTPResult(5, 7, 0, "page");
    stream.WriteHTTPResult(5, 8, 2, "ignored");

    DemoEventStream played = Replay(stream);
    int result = -1;
    std::string content;
    // Neither refusal may consume the record, because the third call still has to find it.
    EXPECT_FALSE(played.ReadHTTPResult(4, 7, result, content)) << "not due yet";
    EXPECT_FALSE(played.ReadHTTPResult(5, 8, result, content)) << "another transfer's";
    EXPECT_TRUE(played.ReadHTTPResult(5, 7, result, content));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(content, "page");
    EXPECT_TRUE(played.ReadHTTPResult(5, 8, result, content));
    EXPECT_EQ(result, 2);
    // With result 2 the recorded text is not handed back, and the "page" left from the call before
    // is cleared.
    EXPECT_EQ(content, "");
}

TEST(DemoEventStream, OversizedRecordedLengthIsBoundedByTheStream)
{
    DemoEventStream stream;
    // Builds a file answer by hand: header, success bit, a length of nearly 4 GB, and only four
    // bytes of data behind it.
    stream.WriteHeader(0, false, DemoEventStream::FILE_READ);
    stream.mBuffer.WriteBits(1, 1);
    stream.mBuffer.WriteLong(0xFFFFFFF0u); // a length far past the data
    stream.mBuffer.WriteLong(0);

    DemoEventStream played = Replay(stream);
    Buffer content;
    EXPECT_FALSE(played.ReadFileRead(0, content));
}
