#pragma once

#include "framework/app/util/Buffer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vorn {

// The coding of a demo's event stream. Every event is a header - the
// number of updates since the previous header (4 bits), a short flag (1
// bit) and a kind (1 bit when short, 5 bits when long) - and a body, all
// packed bit by bit. Gaps over 15 updates are bridged by filler events.
// Input events are applied by the update they are stamped with; answers
// (registry, file, data and HTTP results) are taken by whoever asks the
// same question at the same point of the run.
class DemoEventStream
{
public:
    // Short kinds.
    static constexpr int SHORT_MOUSE_MOVE = 0; // relative, 6 + 6 bits
    static constexpr int SHORT_MOUSE_BUTTON = 1;
    // Long kinds.
    static constexpr int MOUSE_MOVE = 0; // absolute, 12 + 12 bits
    static constexpr int ACTIVATION = 1;
    static constexpr int MINIMIZED = 2;
    static constexpr int KEY_DOWN = 3;
    static constexpr int KEY_UP = 4;
    static constexpr int CHARACTER = 5;
    static constexpr int CLOSE = 6;
    static constexpr int MOUSE_ENTERED = 7;
    static constexpr int MOUSE_LEFT = 8;
    static constexpr int LOADING_FINISHED = 9;
    static constexpr int REGISTRY_READ = 11;
    static constexpr int REGISTRY_WRITE = 12;
    static constexpr int FILE_READ = 15;
    static constexpr int HTTP_RESULT = 17;
    static constexpr int DATA = 18;
    static constexpr int MOUSE_WHEEL = 21;
    static constexpr int DISPLAY_MODE = 23;
    static constexpr int FILLER = 31;

    static constexpr int kMaxStampGap = 15;
    static constexpr int kMaxRelativeMove = 31;
    // Texts are read back with a signed 16-bit length.
    static constexpr size_t kMaxText = 0x7FFF;

    // One input event as read back. The mouse position is the one after
    // the event; `mValue` is the button code, key, character, wheel notches
    // or refresh rate; `mFlag` is down, focus, minimised or windowed.
    struct Event
    {
        bool mIsShort = false;
        int mKind = 0;
        int mX = 0;
        int mY = 0;
        bool mFlag = false;
        int mValue = 0;
    };

    Buffer mBuffer;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mStampUpdate = 0;     // update count carried by the last header
    bool mEventPending = true; // the next reader reads a new header first
    bool mEventIsMouse = false;
    int mEventKind = 0;

    // Empties the stream and returns every position to the start.
    void Reset();

    // ---- Writing; `update` is the current update count ----
    void WriteTimeStamp(int update);
    void WriteHeader(int update, bool isShort, int kind);
    // A relative move when both axes changed by at most 31, else an
    // absolute one; nothing when the position is the last one.
    void WriteMouseMove(int update, int x, int y);
    void WriteMouseButton(int update, bool down, int clickCode);
    // Events without a body: close, mouse entered or left, loading finished, filler.
    void WriteEvent(int update, int kind);
    void WriteActivation(int update, bool focus);
    void WriteMinimized(int update, bool minimized);
    void WriteKey(int update, bool down, int key);
    void WriteCharacter(int update, char16_t character);
    void WriteWheel(int update, int notches);
    void WriteDisplayMode(int update, bool windowed, int refreshRate);
    void WriteRegistryRead(int update, bool success, uint32_t type, const void* data, uint32_t length);
    void WriteRegistryWrite(int update, bool success);
    void WriteFileRead(int update, bool success, const Buffer& content);
    void WriteData(int update, const Buffer& data);
    void WriteHTTPResult(int update, int transferId, int result, const std::string& content);

    // ---- Reading ----
    // Reads the next header when one is due; whether it is stamped `update`.
    // At the end of the stream (or in the zero bits that pad its last byte)
    // no header is read and the answer is false.
    bool ReadEventHeader(int update);
    bool AtEnd() const { return mEventPending && mBuffer.AllRead(); }
    // No further event can be read: the stream is at its end, or what is
    // left of it is too short for a header.
    bool Exhausted() const { return m_exhausted || AtEnd(); }
    // The body of the input event whose header was just read; the mouse
    // position follows it. Consumes the event.
    Event ReadInputEvent();
    // Answers take the waiting header for their own without looking at it.
    bool ReadRegistryWrite(int update);
    // The recorded bytes reach `data` only when they fit `length`, which
    // then becomes their length.
    bool ReadRegistryRead(int update, uint32_t* type, void* data, uint32_t& length);
    bool ReadFileRead(int update, Buffer& content);
    // Replaces the buffer's content by the recorded bytes.
    void ReadData(int update, Buffer& data);
    // Takes the HTTP result of `transferId` when it is the waiting event of
    // this update; another transfer's result stays waiting for its owner.
    bool ReadHTTPResult(int update, int transferId, int& result, std::string& content);

private:
    // Bits that must all be present; false (and nothing sensible read) at the end.
    bool ReadExact(int count, uint32_t& value);
    // A recorded length of bytes, read only as far as the stream holds them.
    bool ReadRecordedBytes(uint32_t length, std::string& bytes);
    void TakeAnswerHeader(int update);

    std::optional<int> m_peekedTransferId; // of the waiting HTTP result
    bool m_exhausted = false;
};

} // namespace Vorn
