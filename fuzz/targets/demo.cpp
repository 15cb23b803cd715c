// Demo files: the header, then the recorded events and answers read back
// update by update as a playback reads them.
#include "framework/app/demo/DemoEventStream.h"
#include "framework/app/demo/DemoFile.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The seeds are recorded by product version "1.0".
    Vorn::DemoFile file;
    Vorn::DemoEventStream events;
    std::string error;
    if (!file.Parse(fuzzsupport::Text(data, size), "1.0", events.mBuffer, error))
        return 0;
    // Each event read consumes bits, so the stream's length bounds the work;
    // a waiting answer nobody here asks for ends the playback.
    int read = 0;
    for (int update = 0; update <= file.mEndUpdateCount && !events.AtEnd() && read < 1 << 20; ++update) {
        while (events.ReadEventHeader(update) && ++read < 1 << 20) {
            if (events.mEventIsMouse || events.mEventKind < Vorn::DemoEventStream::REGISTRY_READ ||
                events.mEventKind == Vorn::DemoEventStream::MOUSE_WHEEL ||
                events.mEventKind == Vorn::DemoEventStream::DISPLAY_MODE) {
                events.ReadInputEvent();
                continue;
            }
            uint32_t type = 0;
            char value[64];
            uint32_t length = sizeof value;
            Vorn::Buffer content;
            switch (events.mEventKind) {
            case Vorn::DemoEventStream::REGISTRY_READ:
                events.ReadRegistryRead(update, &type, value, length);
                break;
            case Vorn::DemoEventStream::REGISTRY_WRITE:
                events.ReadRegistryWrite(update);
                break;
            case Vorn::DemoEventStream::FILE_READ:
                events.ReadFileRead(update, content);
                break;
            case Vorn::DemoEventStream::DATA:
                events.ReadData(update, content);
                break;
            default:
                return 0;
            }
        }
    }
    return 0;
}
