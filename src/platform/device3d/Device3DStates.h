/*
 * Names the numbers that callers and the software 3D device exchange: primitive kinds, flags,
 * state ids, state values and result codes. It holds compile-time constants only, with no state or
 * logic. A state id says which setting is meant, and the value passed with it comes from that
 * setting's own group. The groups reuse the same small numbers, so a bare 1 may be D3DBLEND_ZERO,
 * D3DCULL_NONE or D3DTOP_DISABLE. Callers may rely on the classic numbering, so the values must
 * stay as they are.
 */
#pragma once

#include "platform/display/DisplayResults.h"

#include <cstdint>

namespace platform {

// The numbers of the software 3D device's primitives, states and results,
// so that callers written against the classic device interface map one to
// one.

// Primitive kinds of SoftwareDevice3D::draw_primitive.
constexpr uint32_t D3DPT_POINTLIST = 1;
constexpr uint32_t D3DPT_LINESTRIP = 3;
// A list takes three vertices for each triangle, so two triangles need six; a strip or a fan needs
// only four.
constexpr uint32_t D3DPT_TRIANGLELIST = 4;
constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
constexpr uint32_t D3DPT_TRIANGLEFAN = 6;

// The one vertex layout drawn: ScreenVertex (position with rhw, diffuse,
// specular, one coordinate pair).
constexpr uint32_t D3DFVF_TLVERTEX = 0x1C4;
constexpr uint32_t D3DDP_WAIT = 0x1;

// Clear flags.
constexpr uint32_t D3DCLEAR_TARGET = 0x1;
// The clear flags are separate bits and may be combined: target and depth together are 0x3.
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;

// Render states.
constexpr uint32_t D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4;
// The ids are sparse and not a running index; a table indexed directly by them needs at least 142
// entries to hold 141.
constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
constexpr uint32_t D3DRENDERSTATE_FILLMODE = 8;
constexpr uint32_t D3DRENDERSTATE_SHADEMODE = 9;
constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr uint32_t D3DRENDERSTATE_ALPHATESTENABLE = 15;
constexpr uint32_t D3DRENDERSTATE_SRCBLEND = 19;
constexpr uint32_t D3DRENDERSTATE_DESTBLEND = 20;
constexpr uint32_t D3DRENDERSTATE_CULLMODE = 22;
constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;
// The source and destination blend factors matter only while this state is on.
constexpr uint32_t D3DRENDERSTATE_ALPHABLENDENABLE = 27;
constexpr uint32_t D3DRENDERSTATE_FOGENABLE = 28;
constexpr uint32_t D3DRENDERSTATE_SPECULARENABLE = 29;
constexpr uint32_t D3DRENDERSTATE_CLIPPING = 136;
constexpr uint32_t D3DRENDERSTATE_LIGHTING = 137;
constexpr uint32_t D3DRENDERSTATE_COLORVERTEX = 141;

constexpr uint32_t D3DFILL_SOLID = 3;
constexpr uint32_t D3DSHADE_GOURAUD = 2;

// Blend factors.
constexpr uint32_t D3DBLEND_ZERO = 1;
constexpr uint32_t D3DBLEND_ONE = 2;
constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
constexpr uint32_t D3DBLEND_INVSRCCOLOR = 4;
// With D3DBLEND_INVSRCALPHA as the destination factor this is ordinary transparency: a source
// alpha of 0.25 mixes a quarter of the source with three quarters of the destination.
constexpr uint32_t D3DBLEND_SRCALPHA = 5;
constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr uint32_t D3DBLEND_DESTALPHA = 7;
constexpr uint32_t D3DBLEND_INVDESTALPHA = 8;
constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
constexpr uint32_t D3DBLEND_INVDESTCOLOR = 10;

// Cull modes (winding as seen on the screen).
constexpr uint32_t D3DCULL_NONE = 1;
// The cull modes name the winding that is dropped, not the one that is kept.
constexpr uint32_t D3DCULL_CW = 2;
constexpr uint32_t D3DCULL_CCW = 3;

// Texture-stage states.
constexpr uint32_t D3DTSS_COLOROP = 1;
constexpr uint32_t D3DTSS_COLORARG1 = 2;
constexpr uint32_t D3DTSS_COLORARG2 = 3;
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_ALPHAARG1 = 5;
constexpr uint32_t D3DTSS_ALPHAARG2 = 6;
constexpr uint32_t D3DTSS_ADDRESS = 12;
// D3DTSS_ADDRESS sets both directions at once, while this and the next id set them singly.
constexpr uint32_t D3DTSS_ADDRESSU = 13;
constexpr uint32_t D3DTSS_ADDRESSV = 14;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;

// Stage operations and their arguments.
constexpr uint32_t D3DTOP_DISABLE = 1;
constexpr uint32_t D3DTOP_SELECTARG1 = 2;
constexpr uint32_t D3DTOP_SELECTARG2 = 3;
// Multiplies the two arguments as fractions of full intensity: 0.5 and 0.5 give 0.25.
constexpr uint32_t D3DTOP_MODULATE = 4;
constexpr uint32_t D3DTA_DIFFUSE = 0;
// The result of the stage before; in the first stage it is the diffuse colour.
constexpr uint32_t D3DTA_CURRENT = 1;
constexpr uint32_t D3DTA_TEXTURE = 2;

// Texture addressing and filters.
constexpr uint32_t D3DTADDRESS_WRAP = 1;
constexpr uint32_t D3DTADDRESS_CLAMP = 3;
constexpr uint32_t D3DTFG_POINT = 1;
constexpr uint32_t D3DTFG_LINEAR = 2;
constexpr uint32_t D3DTFN_POINT = 1;
constexpr uint32_t D3DTFN_LINEAR = 2;
// The three filter groups number their values separately: 1 means point sampling for D3DTFG and
// D3DTFN but no mipmapping here, so their constants must not be swapped.
constexpr uint32_t D3DTFP_NONE = 1;
constexpr uint32_t D3DTFP_POINT = 2;

// Texture capabilities: palettes may carry alpha.
constexpr uint32_t D3DPTEXTURECAPS_ALPHAPALETTE = 0x80;

// Palette capabilities.
constexpr uint32_t DDPCAPS_8BIT = 0x4;
constexpr uint32_t DDPCAPS_ALLOW256 = 0x40;
// These are bits too: an 8-bit palette with all 256 entries and alpha is 0x444.
constexpr uint32_t DDPCAPS_ALPHA = 0x400;

// Results of the 3D facility.
constexpr ResultCode D3DERR_TEXTURE_LOCKED = display_result(727);
constexpr ResultCode D3DERR_INVALIDPRIMITIVETYPE = display_result(736);
constexpr ResultCode D3DERR_INVALIDVERTEXTYPE = display_result(737);
// This and the next code are opposites: one reports a scene begun inside another, the other a call
// that needs an open scene.
constexpr ResultCode D3DERR_SCENE_IN_SCENE = display_result(760);
constexpr ResultCode D3DERR_SCENE_NOT_IN_SCENE = display_result(761);
constexpr ResultCode D3DERR_UNSUPPORTEDCOLOROPERATION = display_result(2073);
constexpr ResultCode D3DERR_UNSUPPORTEDCOLORARG = display_result(2074);
constexpr ResultCode D3DERR_UNSUPPORTEDALPHAOPERATION = display_result(2075);
constexpr ResultCode D3DERR_UNSUPPORTEDALPHAARG = display_result(2076);
constexpr ResultCode D3DERR_UNSUPPORTEDFACTORVALUE = display_result(2079);
constexpr ResultCode D3DERR_CONFLICTINGRENDERSTATE = display_result(2081);
constexpr ResultCode D3DERR_UNSUPPORTEDTEXTUREFILTER = display_result(2082);

} // namespace platform
