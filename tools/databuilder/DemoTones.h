#pragma once

#include "PcmSound.h"

// Short synthesised effects of the mini-games: a tone gliding from one
// pitch to another under an exponential fade, optionally roughened by noise
// (0 pure, 1 noise alone).
PcmSound Glide(double from_hz, double to_hz, double seconds, double fade_per_second, double noise = 0.0);
