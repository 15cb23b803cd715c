#pragma once

#include <cstdint>

namespace platform {

// Result of a display-surface call: zero or positive succeeds, negative fails.
// The values are the ones the game's diagnostics name, so a failure prints
// as, say, "DDERR_SURFACELOST" through the error-name table.
using ResultCode = int32_t;

constexpr bool failed(ResultCode result) { return result < 0; }

// Codes of the display facility: 0x88760000 plus a small number.
constexpr ResultCode display_result(uint32_t code) { return static_cast<ResultCode>(0x88760000u + code); }

constexpr ResultCode DD_OK = 0;

// Generic codes the display shares with the other services.
constexpr ResultCode DDERR_UNSUPPORTED = static_cast<ResultCode>(0x80004001u);
constexpr ResultCode DDERR_GENERIC = static_cast<ResultCode>(0x80004005u);
constexpr ResultCode DDERR_OUTOFMEMORY = static_cast<ResultCode>(0x8007000Eu);
constexpr ResultCode DDERR_INVALIDPARAMS = static_cast<ResultCode>(0x80070057u);

constexpr ResultCode DDERR_INVALIDCAPS = display_result(100);
constexpr ResultCode DDERR_INVALIDMODE = display_result(120);
constexpr ResultCode DDERR_INVALIDPIXELFORMAT = display_result(145);
constexpr ResultCode DDERR_INVALIDRECT = display_result(150);
constexpr ResultCode DDERR_NOCOOPERATIVELEVELSET = display_result(212);
constexpr ResultCode DDERR_NOCOLORKEY = display_result(215);
constexpr ResultCode DDERR_NOEXCLUSIVEMODE = display_result(225);
constexpr ResultCode DDERR_NOTFOUND = display_result(255);
constexpr ResultCode DDERR_OUTOFVIDEOMEMORY = display_result(380);
constexpr ResultCode DDERR_SURFACEBUSY = display_result(430);
constexpr ResultCode DDERR_SURFACELOST = display_result(450);
constexpr ResultCode DDERR_TOOBIGHEIGHT = display_result(470);
constexpr ResultCode DDERR_TOOBIGSIZE = display_result(480);
constexpr ResultCode DDERR_TOOBIGWIDTH = display_result(490);
constexpr ResultCode DDERR_WASSTILLDRAWING = display_result(540);
constexpr ResultCode DDERR_PRIMARYSURFACEALREADYEXISTS = display_result(564);
constexpr ResultCode DDERR_NOCLIPPERATTACHED = display_result(568);
constexpr ResultCode DDERR_NOHWND = display_result(569);
constexpr ResultCode DDERR_EXCLUSIVEMODEALREADYSET = display_result(581);
constexpr ResultCode DDERR_NOTFLIPPABLE = display_result(582);
constexpr ResultCode DDERR_NOTLOCKED = display_result(584);
constexpr ResultCode DDERR_WRONGMODE = display_result(587);
constexpr ResultCode DDERR_UNSUPPORTEDMODE = display_result(590);

} // namespace platform
