#pragma once

#include "platform/display/DisplayResults.h"

#include <cstdint>

namespace platform {

// Results of the sound calls share the display's ResultCode (zero or positive
// succeeds, negative fails) and carry the values the game's callers compare
// against and name in their messages.
constexpr ResultCode sound_result(uint32_t code) { return static_cast<ResultCode>(0x88780000u + code); }

constexpr ResultCode DS_OK = 0;

constexpr ResultCode DSERR_ALLOCATED = sound_result(10);
constexpr ResultCode DSERR_CONTROLUNAVAIL = sound_result(30);
constexpr ResultCode DSERR_INVALIDCALL = sound_result(50);
constexpr ResultCode DSERR_PRIOLEVELNEEDED = sound_result(70);
constexpr ResultCode DSERR_BADFORMAT = sound_result(100);
constexpr ResultCode DSERR_NODRIVER = sound_result(120);
constexpr ResultCode DSERR_BUFFERLOST = sound_result(150);
constexpr ResultCode DSERR_UNINITIALIZED = sound_result(170);

// Generic codes the sound calls share with the other services.
constexpr ResultCode DSERR_GENERIC = static_cast<ResultCode>(0x80004005u);
constexpr ResultCode DSERR_OUTOFMEMORY = static_cast<ResultCode>(0x8007000Eu);
constexpr ResultCode DSERR_INVALIDPARAM = static_cast<ResultCode>(0x80070057u);

} // namespace platform
