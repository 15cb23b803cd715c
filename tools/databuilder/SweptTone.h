#pragma once

#include "PcmSound.h"

// A sine whose pitch slides from `from_hz` to `to_hz` over `seconds`, with
// a 10 ms attack and an exponential decay (time constant `decay` seconds):
// the builder's short interface cues.
PcmSound SweptTone(double seconds, double from_hz, double to_hz, double decay);
