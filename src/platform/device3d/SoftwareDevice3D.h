#pragma once

#include "platform/device3d/Device3DCaps.h"
#include "platform/display/DisplayResults.h"
#include "platform/device3d/RenderTarget.h"
#include "platform/device3d/ScreenVertex.h"
#include "platform/display/SurfaceDescription.h"
#include "platform/device3d/Viewport3D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class Texture3D;
class TexturePalette;

// The 3D device of the display, in software: it draws screen-space
// triangles (lists, strips, fans) and line strips into a memory render
// target, with one texture stage (texture, diffuse or their product, for
// colour and alpha apart), nearest or bilinear sampling, clamped or wrapped
// texture addressing, the blend factors of the classic fixed pipeline, a
// viewport and clears. States, primitives and results carry the classic
// device's numbers (Device3DStates.h); calls answer DD_OK or a failure code.
// There is no depth buffer; z and rhw are ignored.
class SoftwareDevice3D
{
public:
    // The calls tests can make fail (fail()).
    enum class Call
    {
        SetRenderTarget,
        BeginScene,
        SetRenderState,
        SetTextureStageState,
        SetTexture,
        DrawPrimitive,
        CreateTexture,
        CreatePalette,
        Count_
    };

    // A device drawing into `target`; see set_render_target for the checks.
    static ResultCode create(const RenderTarget& target, const Device3DCaps& caps,
                             std::unique_ptr<SoftwareDevice3D>& device);

    const Device3DCaps& caps() const { return caps_; }

    // The target must have memory, a positive size, a pitch that holds a row
    // (DDERR_INVALIDPARAMS) and a 16-, 24- or 32-bit RGB format without
    // alpha (DDERR_INVALIDPIXELFORMAT). The viewport becomes the whole target.
    ResultCode set_render_target(const RenderTarget& target);
    const RenderTarget& render_target() const { return target_; }
    // The viewport must lie inside the target (DDERR_INVALIDPARAMS).
    ResultCode set_viewport(const Viewport3D& viewport);
    const Viewport3D& viewport() const { return viewport_; }

    // Drawing happens between the two (D3DERR_SCENE_NOT_IN_SCENE outside,
    // D3DERR_SCENE_IN_SCENE for a second begin).
    ResultCode begin_scene();
    ResultCode end_scene();
    bool in_scene() const { return inScene_; }

    // Fills the viewport with `colour` (0xAARRGGBB); only D3DCLEAR_TARGET is
    // accepted, there being no depth or stencil buffer.
    ResultCode clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil);

    // Render states the device draws by (blending, culling) take their
    // documented values; states without effect here (dithering, lighting,
    // z writes, clipping, perspective, vertex colour) take any value; states
    // that would change drawing in ways the device does not (z test, fog,
    // alpha test, specular, fill and shade modes) take only their neutral
    // value. Anything else is DDERR_UNSUPPORTED.
    ResultCode set_render_state(uint32_t state, uint32_t value);
    uint32_t render_state(uint32_t state) const;

    // Stage 0 only: colour and alpha operations (disable, select, modulate)
    // and arguments (texture, diffuse, current), addressing (wrap, clamp)
    // and filters (point, linear; mipmap none or point).
    ResultCode set_texture_stage_state(uint32_t stage, uint32_t state, uint32_t value);
    uint32_t texture_stage_state(uint32_t stage, uint32_t state) const;
    // Stage 0 only; null unbinds. The device keeps the texture alive while bound.
    ResultCode set_texture(uint32_t stage, std::shared_ptr<Texture3D> texture);
    const std::shared_ptr<Texture3D>& texture() const { return texture_; }

    // Triangle lists, strips and fans and line strips of D3DFVF_TLVERTEX
    // vertices; an incomplete last primitive is left out.
    ResultCode draw_primitive(uint32_t type, uint32_t vertexFormat, const ScreenVertex* vertices, uint32_t count,
                              uint32_t flags);

    // A texture surface: `description` gives DDSD_WIDTH, DDSD_HEIGHT,
    // DDSD_PIXELFORMAT and DDSCAPS_TEXTURE; the size lies within the caps and
    // the format is one of theirs.
    ResultCode create_texture(const SurfaceDescription& description, std::shared_ptr<Texture3D>& texture);
    // 256 entries in palette-entry order; `paletteCaps` must hold DDPCAPS_8BIT.
    ResultCode create_palette(uint32_t paletteCaps, const uint32_t* entries, std::shared_ptr<TexturePalette>& palette);

    // Makes every later `call` answer `result` without doing anything
    // (DD_OK restores it).
    void fail(Call call, ResultCode result) { failures_[static_cast<size_t>(call)] = result; }

    // The year of the display driver's file: the stand-in driver (the display
    // adapter's driver name, with or without a folder) dates from
    // kDriverYear; no other driver file exists (0).
    static constexpr int kDriverYear = 2026;
    static int driver_file_year(std::string_view driver);

private:
    explicit SoftwareDevice3D(const Device3DCaps& caps);
    ResultCode failure(Call call) const { return failures_[static_cast<size_t>(call)]; }
    ResultCode draw(uint32_t type, const ScreenVertex* vertices, uint32_t count);

    Device3DCaps caps_;
    RenderTarget target_;
    Viewport3D viewport_;
    bool inScene_ = false;
    std::array<uint32_t, 256> renderStates_{};
    std::array<uint32_t, 32> stageStates_{};
    std::shared_ptr<Texture3D> texture_;
    std::array<ResultCode, static_cast<size_t>(Call::Count_)> failures_{};
};

} // namespace platform
