#pragma once

#include "PcmSound.h"

#include <filesystem>

// Writes the sound as a RIFF/WAVE file of 16-bit PCM, each sample rounded
// and clipped to the 16-bit range.
void WriteWave(const std::filesystem::path& path, const PcmSound& sound);
