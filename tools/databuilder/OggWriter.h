#pragma once

#include "PcmSound.h"

#include <filesystem>

// Encodes the sound as Ogg Vorbis at the variable-bitrate quality (-0.1 to
// 1). The stream's serial number is fixed, so that equal sounds give equal
// files and the archive only changes when the sound does.
void WriteOgg(const std::filesystem::path& path, const PcmSound& sound, float quality);
