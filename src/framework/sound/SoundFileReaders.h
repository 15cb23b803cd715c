#pragma once

#include <memory>
#include <string_view>

namespace platform {
class SoundBuffer;
class SoundDevice;
}

namespace Vorn {

// Readers of the sound file formats, each reading the whole sound through
// the file layer into a new static buffer of `device` holding PCM. Every
// failure (missing file, unknown format, damaged or short data, a refused
// buffer) answers null, so the caller can try the next source.

// RIFF/WAVE with PCM data, and the sound cache's files, whose "dep " chunk
// must name a source with an unchanged write time and whose "xor " chunk
// gives the byte the data is scrambled with. Without an "fmt " chunk before
// "data" the sound is 16-bit mono at 22050 samples per second.
std::shared_ptr<platform::SoundBuffer> ReadWaveFile(platform::SoundDevice& device, std::string_view fileName);

// Ogg Vorbis, decoded to 16-bit samples.
std::shared_ptr<platform::SoundBuffer> ReadOggFile(platform::SoundDevice& device, std::string_view fileName);

// Any file the FMOD library decodes (MP3 sound effects), read by the library
// itself from the file system. Needs the library's table (gFMod).
std::shared_ptr<platform::SoundBuffer> ReadFModSample(platform::SoundDevice& device, std::string_view fileName);

// AU (".snd") with 8-bit mu-law data, which becomes 16-bit, or 8-bit linear data.
std::shared_ptr<platform::SoundBuffer> ReadAuFile(platform::SoundDevice& device, std::string_view fileName);

} // namespace Vorn
