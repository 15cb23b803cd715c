/*
 * Packs a demo's input events and recorded answers into a bit buffer and reads them back in the
 * same order. An event writer puts down a header, then its body. On playback ReadEventHeader loads
 * one header and holds it until its update comes round; ReadInputEvent or an answer reader then
 * takes the body. Header times and short mouse moves are stored as differences, so writer and
 * reader must both start from zero and pass through the events without skipping a body.
 */
#include "framework/app/demo/DemoEventStream.h"

#include <algorithm>
#include <cstdlib>

namespace Vorn {

namespace {

// Absolute positions keep 12 bits read back with their sign, so that a
// mouse dragged past the window's left or top edge replays where it was.
constexpr int kAbsoluteMin = -2048;
constexpr int kAbsoluteMax = 2047;

} // namespace

// The stamp and mouse position go back to zero with the buffer because the stream stores
// differences: a first step of 5 replays at x 5 only when the reader also starts from 0.
void DemoEventStream::Reset()
{
    mBuffer.Reset();
    mLastMouseX = 0;
    mLastMouseY = 0;
    mStampUpdate = 0;
    mEventPending = true;
    mEventIsMouse = false;
    mEventKind = 0;
    m_peekedTransferId.reset();
    m_exhausted = false;
}

// ---- Writing ----

void DemoEventStream::WriteTimeStamp(int update)
{
    // Four bits reach 15, so a longer gap is split. With the last header at 10 and `update` 50,
    // fillers move the stamp to 25 and 40, and the real header carries 10. A gap of exactly 15
    // needs no filler.
    while (update - mStampUpdate > kMaxStampGap) {
        // The filler's header is spelled out here, since WriteHeader would call this method again.
        mBuffer.WriteBits(kMaxStampGap, 4);
        mBuffer.WriteBits(0, 1);
        mBuffer.WriteBits(FILLER, 5);
        mStampUpdate += kMaxStampGap;
    }
    // An update count that went back (it never does) is stamped 0.
    mBuffer.WriteBits(static_cast<uint32_t>(std::max(update - mStampUpdate, 0)), 4);
    mStampUpdate = update;
}

void DemoEventStream::WriteHeader(int update, bool isShort, int kind)
{
    WriteTimeStamp(update);
    mBuffer.WriteBits(isShort ? 1 : 0, 1);
    // The flag goes before the kind because it tells the reader whether one or five kind bits
    // follow. A short header takes 6 bits in all, a long one 10.
    mBuffer.WriteBits(static_cast<uint32_t>(kind), isShort ? 1 : 5);
}

void DemoEventStream::WriteMouseMove(int update, int x, int y)
{
    const int dx = x - mLastMouseX;
    const int dy = y - mLastMouseY;
    if (dx == 0 && dy == 0)
        return;
    // Six signed bits hold these steps: -5 is stored as 59 (64 - 5) and the signed read gives -5
    // again. One axis beyond the limit sends both through the absolute form.
    if (std::abs(dx) <= kMaxRelativeMove && std::abs(dy) <= kMaxRelativeMove) {
        WriteHeader(update, true, SHORT_MOUSE_MOVE);
        mBuffer.WriteBits(static_cast<uint32_t>(dx), 6);
        mBuffer.WriteBits(static_cast<uint32_t>(dy), 6);
        mLastMouseX = x;
        mLastMouseY = y;
        return;
    }
    WriteHeader(update, false, MOUSE_MOVE);
    // The clamped position is remembered, not the real one, since that is what the reader will
    // hold. After a move to x 3000 both sides keep 2047, and a later move to 2060 can go out as a
    // step of 13.
    mLastMouseX = std::clamp(x, kAbsoluteMin, kAbsoluteMax);
    mLastMouseY = std::clamp(y, kAbsoluteMin, kAbsoluteMax);
    mBuffer.WriteBits(static_cast<uint32_t>(mLastMouseX), 12);
    mBuffer.WriteBits(static_cast<uint32_t>(mLastMouseY), 12);
}

void DemoEventStream::WriteMouseButton(int update, bool down, int clickCode)
{
    WriteHeader(update, true, SHORT_MOUSE_BUTTON);
    mBuffer.WriteBits(down ? 1 : 0, 1);
    // Read back with its sign, so the code must lie between -4 and 3.
    mBuffer.WriteBits(static_cast<uint32_t>(clickCode), 3);
}

void DemoEventStream::WriteEvent(int update, int kind) { WriteHeader(update, false, kind); }

void DemoEventStream::WriteActivation(int update, bool focus)
{
    WriteHeader(update, false, ACTIVATION);
    mBuffer.WriteBits(focus ? 1 : 0, 1);
}

void DemoEventStream::WriteMinimized(int update, bool minimized)
{
    WriteHeader(update, false, MINIMIZED);
    mBuffer.WriteBool(minimized);
}

void DemoEventStream::WriteKey(int update, bool down, int key)
{
    WriteHeader(update, false, down ? KEY_DOWN : KEY_UP);
    mBuffer.WriteBits(static_cast<uint32_t>(key), 8);
}

void DemoEventStream::WriteCharacter(int update, char16_t character)
{
    WriteHeader(update, false, CHARACTER);
    mBuffer.WriteBits(1, 1);
    mBuffer.WriteBits(character, 16);
}

void DemoEventStream::WriteWheel(int update, int notches)
{
    WriteHeader(update, false, MOUSE_WHEEL);
    // Read back with its sign: -1 is stored as 255, and the range is -128 to 127.
    mBuffer.WriteBits(static_cast<uint32_t>(notches), 8);
}

void DemoEventStream::WriteDisplayMode(int update, bool windowed, int refreshRate)
{
    WriteHeader(update, false, DISPLAY_MODE);
    mBuffer.WriteBool(windowed);
    mBuffer.WriteByte(static_cast<uint8_t>(refreshRate));
}

void DemoEventStream::WriteRegistryRead(int update, bool success, uint32_t type, const void* data, uint32_t length)
{
    WriteHeader(update, false, REGISTRY_READ);
    mBuffer.WriteBits(success ? 1 : 0, 1);
    if (!success)
        return;
    mBuffer.WriteLong(type);
    // The length stands before the bytes because it alone tells the reader where the next header
    // begins.
    mBuffer.WriteLong(length);
    mBuffer.WriteBytes(data, length);
}

void DemoEventStream::WriteRegistryWrite(int update, bool success)
{
    WriteHeader(update, false, REGISTRY_WRITE);
    mBuffer.WriteBits(success ? 1 : 0, 1);
}

void DemoEventStream::WriteFileRead(int update, bool success, const Buffer& content)
{
    WriteHeader(update, false, FILE_READ);
    mBuffer.WriteBits(success ? 1 : 0, 1);
    if (!success)
        return;
    mBuffer.WriteLong(static_cast<uint32_t>(content.ByteLength()));
    mBuffer.WriteBytes(content.DataPointer(), content.ByteLength());
}

void DemoEventStream::WriteData(int update, const Buffer& data)
{
    WriteHeader(update, false, DATA);
    mBuffer.WriteLong(static_cast<uint32_t>(data.ByteLength()));
    mBuffer.WriteBytes(data.DataPointer(), data.ByteLength());
}

void DemoEventStream::WriteHTTPResult(int update, int transferId, int result, const std::string& content)
{
    WriteHeader(update, false, HTTP_RESULT);
    // The id leads the body so that ReadHTTPResult can tell whose result is waiting before it
    // touches the rest.
    mBuffer.WriteLong(static_cast<uint32_t>(transferId));
    mBuffer.WriteByte(static_cast<uint8_t>(result));
    // Result 2 (still running) carries no content.
    mBuffer.WriteText(result == 2 ? std::string_view() : std::string_view(content).substr(0, kMaxText));
}

// ---- Reading ----

bool DemoEventStream::ReadExact(int count, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (mBuffer.AllRead())
            return false;
        value |= mBuffer.ReadBits(1, false) << i;
    }
    return true;
}

// A loaded header is kept across calls: one stamped 20 gives false at update 19 and true at 20,
// without being read again. Fillers must be consumed like other events, or the headers behind them
// are never reached.
bool DemoEventStream::ReadEventHeader(int update)
{
    if (mEventPending) {
        // A header cut off by the end is the zero padding of the last byte.
        uint32_t stamp = 0;
        uint32_t isShort = 0;
        uint32_t kind = 0;
        if (!ReadExact(4, stamp) || !ReadExact(1, isShort) || !ReadExact(isShort ? 1 : 5, kind)) {
            m_exhausted = true;
            return false;
        }
        mStampUpdate += static_cast<int>(stamp);
        mEventIsMouse = isShort != 0;
        mEventKind = static_cast<int>(kind);
        mEventPending = false;
        m_peekedTransferId.reset();
    }
    return mStampUpdate == update;
}

// Call it once after ReadEventHeader returned true; it decodes by the stored kind without
// checking. Each case must take exactly the bits its writer put down, or the headers that follow
// are read from the wrong place.
DemoEventStream::Event DemoEventStream::ReadInputEvent()
{
    Event event;
    event.mIsShort = mEventIsMouse;
    event.mKind = mEventKind;
    mEventPending = true;
    if (event.mIsShort) {
        if (event.mKind == SHORT_MOUSE_MOVE) {
            mLastMouseX += static_cast<int32_t>(mBuffer.ReadBits(6, true));
            mLastMouseY += static_cast<int32_t>(mBuffer.ReadBits(6, true));
        } else {
            event.mFlag = mBuffer.ReadBits(1, false) != 0;
            event.mValue = static_cast<int32_t>(mBuffer.ReadBits(3, true));
        }
    } else {
        switch (event.mKind) {
        case MOUSE_MOVE:
            mLastMouseX = static_cast<int32_t>(mBuffer.ReadBits(12, true));
            mLastMouseY = static_cast<int32_t>(mBuffer.ReadBits(12, true));
            break;
        case ACTIVATION:
            event.mFlag = mBuffer.ReadBits(1, false) != 0;
            break;
        case MINIMIZED:
            event.mFlag = mBuffer.ReadBool();
            break;
        case KEY_DOWN:
        case KEY_UP:
            event.mValue = static_cast<int>(mBuffer.ReadBits(8, false));
            break;
        case CHARACTER:
            // The inner read runs first and takes the width flag: 1 means 16 bits follow, 0 means
            // 8.
            event.mValue = static_cast<int>(mBuffer.ReadBits(mBuffer.ReadBits(1, false) ? 16 : 8, false));
            break;
        case MOUSE_WHEEL:
            event.mValue = static_cast<int32_t>(mBuffer.ReadBits(8, true));
            break;
        case DISPLAY_MODE:
            event.mFlag = mBuffer.ReadBool();
            event.mValue = mBuffer.ReadByte();
            break;
        default:
            // Bodiless events, and kinds that are not input: nothing is read.
            break;
        }
    }
    // Filled in for every kind, so a button or key event carries the position of the latest move.
    event.mX = mLastMouseX;
    event.mY = mLastMouseY;
    return event;
}

// Loads a header unless one is already waiting, then marks it as used, so the caller can go
// straight on to the body.
void DemoEventStream::TakeAnswerHeader(int update)
{
    ReadEventHeader(update);
    mEventPending = true;
    m_peekedTransferId.reset();
}

bool DemoEventStream::ReadRecordedBytes(uint32_t length, std::string& bytes)
{
    // Bounded by what the stream holds, not by the recorded length.
    bytes.clear();
    for (uint32_t i = 0; i < length; ++i) {
        if (mBuffer.AllRead())
            return false;
        // Bit by bit, so that a last byte cut short still moves the reader on.
        bytes.push_back(static_cast<char>(mBuffer.ReadBits(8, false)));
    }
    return true;
}

bool DemoEventStream::ReadRegistryWrite(int update)
{
    TakeAnswerHeader(update);
    return mBuffer.ReadBits(1, false) != 0;
}

bool DemoEventStream::ReadRegistryRead(int update, uint32_t* type, void* data, uint32_t& length)
{
    TakeAnswerHeader(update);
    if (mBuffer.ReadBits(1, false) == 0)
        return false;
    const uint32_t recordedType = mBuffer.ReadLong();
    const uint32_t recordedLength = mBuffer.ReadLong();
    if (type)
        *type = recordedType;
    std::string bytes;
    // The bytes are consumed before their size is compared, so a result too large for the caller
    // still leaves the reader at the next header. `*type` is then already set, while `data` and
    // `length` stay as they were.
    if (!ReadRecordedBytes(recordedLength, bytes) || recordedLength > length)
        return false;
    if (recordedLength > 0)
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
    length = recordedLength;
    return true;
}

bool DemoEventStream::ReadFileRead(int update, Buffer& content)
{
    TakeAnswerHeader(update);
    if (mBuffer.ReadBits(1, false) == 0)
        return false;
    std::string bytes;
    if (!ReadRecordedBytes(mBuffer.ReadLong(), bytes))
        return false;
    // Reached only with all bytes read; on failure the caller keeps its old content.
    content.Reset();
    content.AssignBytes(bytes.data(), bytes.size());
    return true;
}

void DemoEventStream::ReadData(int update, Buffer& data)
{
    TakeAnswerHeader(update);
    std::string bytes;
    ReadRecordedBytes(mBuffer.ReadLong(), bytes);
    data.Reset();
    for (char byte : bytes)
        data.WriteByte(static_cast<uint8_t>(byte));
}

bool DemoEventStream::ReadHTTPResult(int update, int transferId, int& result, std::string& content)
{
    if (!ReadEventHeader(update) || mEventIsMouse || mEventKind != HTTP_RESULT)
        return false;
    // The id is read once; the event stays waiting until its owner asks.
    if (!m_peekedTransferId)
        m_peekedTransferId = static_cast<int>(mBuffer.ReadLong());
    // On a mismatch the header and id stay loaded, so the next call only compares again. With
    // transfer 7 waiting, a question for 3 gets false and one for 7 in the same update takes the
    // result.
    if (*m_peekedTransferId != transferId)
        return false;
    m_peekedTransferId.reset();
    mEventPending = true;
    result = mBuffer.ReadByte();
    content = mBuffer.ReadText();
    return true;
}

} // namespace Vorn
