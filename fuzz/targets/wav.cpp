// The sound manager's WAV reader, into a buffer of the process's sound device.
#include "framework/sound/SoundFileReaders.h"

#include "platform/sound/SoundBuffer.h"

#include "support/FuzzInput.h"
#include "support/FuzzSoundDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vorn::ReadWaveFile(fuzzsupport::FuzzSoundDevice(), fuzzsupport::InputFile(data, size, "input.wav"));
    return 0;
}
