#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SoundBuffer;
}

namespace Vorn {

// Decoded sounds are kept as WAVE files below CommonDataFolder() + "cached\",
// so that a compressed sound is decoded once per machine. Besides "fmt " and
// "data" a cache file has a "dep " chunk (the source file decoded and its
// write time then) and an "xor " chunk (the byte every data byte is
// exclusive-ored with).

// The cache file of the sound `name` (a name without extension, keeping its
// folders); "" when the name is not cached: an absolute name (beginning with
// a separator, or with a drive and ':'), one of two characters or fewer, or
// one with a ".." component.
std::string SoundCacheFileName(std::string_view name);

// Writes `buffer`'s sound to `cacheFile`, recording `sourceFile` and its
// write time; the cache file is replaced in one step. False when the file
// cannot be written.
bool WriteSoundCache(platform::SoundBuffer& buffer, std::string_view cacheFile, std::string_view sourceFile);

// The write time of `fileName` as a plain file (not looked for in the
// archive), as a Windows file time; false with 0 when it does not open.
bool GetSourceFileTime(std::string_view fileName, uint64_t& fileTime);

} // namespace Vorn
