#pragma once

namespace platform {
class SoundDevice;
}

namespace fuzzsupport {

// The process's sound device for the readers of sound files, made on first
// use (the dummy audio driver needs no card).
platform::SoundDevice& FuzzSoundDevice();

} // namespace fuzzsupport
