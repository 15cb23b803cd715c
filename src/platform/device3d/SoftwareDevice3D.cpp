/*
 * Holds the state of a software 3D device and turns draw calls into work for the rasteriser.
 * Setters check a value and store it in plain arrays indexed by state number, so a refused call
 * leaves the old state standing. Drawing needs an open scene; it reads the stored states afresh on
 * each call, builds a sampler, a blender and a rasteriser from them, splits the primitive into
 * triangles or segments and culls the triangles. Clearing writes straight to the target and needs
 * no scene. The viewport is kept inside the target, and both drawing and clearing rely on that.
 */
#include "platform/device3d/SoftwareDevice3D.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayMachine.h"
#include "platform/device3d/Rasterizer3D.h"
#include "platform/device3d/SpanBlender.h"
#include "platform/device3d/Texture3D.h"
#include "platform/device3d/TexturePalette.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <new>

namespace platform {

namespace {

// A range test works because the classic blend factors are consecutive numbers. Zero is below the
// range, and the saturating source alpha factor just above it is refused.
bool is_blend_factor(uint32_t value)
{
    return value >= D3DBLEND_ZERO && value <= D3DBLEND_INVDESTCOLOR;
}

// Compares whole values, so an argument combined with a modifier bit such as complement is refused
// too.
bool is_stage_argument(uint32_t value)
{
    return value == D3DTA_DIFFUSE || value == D3DTA_CURRENT || value == D3DTA_TEXTURE;
}

// The range takes in disable, the two selects and modulate, which are consecutive; the scaled
// modulates and additions that follow are refused.
bool is_stage_operation(uint32_t value)
{
    return value >= D3DTOP_DISABLE && value <= D3DTOP_MODULATE;
}

// Tested one by one because mirror, which is not accepted, lies between wrap and clamp.
bool is_address_mode(uint32_t value)
{
    return value == D3DTADDRESS_WRAP || value == D3DTADDRESS_CLAMP;
}

// What one stage operation makes of the texel and the diffuse colour; false
// for a product of an argument with itself, which the shader does not do.
bool stage_source(uint32_t op, uint32_t arg1, uint32_t arg2, SpanShader::Source& source)
{
    // Current means the result of the previous stage. With a single stage there is none, so it
    // stands for the diffuse colour and both map to the same source.
    const auto of = [](uint32_t arg) {
        return arg == D3DTA_TEXTURE ? SpanShader::Source::Texture : SpanShader::Source::Diffuse;
    };
    switch (op)
    {
    case D3DTOP_SELECTARG1:
        source = of(arg1);
        return true;
    case D3DTOP_SELECTARG2:
        source = of(arg2);
        return true;
    case D3DTOP_MODULATE:
        source = SpanShader::Source::Modulate;
        // True only when one argument is the texture and the other is not. Texture times current
        // passes; diffuse times current fails, as both count as diffuse.
        return of(arg1) != of(arg2);
    default: // D3DTOP_DISABLE
        source = SpanShader::Source::Diffuse;
        return true;
    }
}

// Screen winding of a triangle: positive when clockwise (y grows downwards).
double winding(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    // The cross product of the edges a-b and a-c, widened to double before subtracting. For (0,0),
    // (10,0), (0,10) it is 10*10 - 0*0 = 100, clockwise on screen; swapping the last two points
    // gives -100. Points on one line give 0.
    return (double{b.x} - a.x) * (double{c.y} - a.y) - (double{c.x} - a.x) * (double{b.y} - a.y);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view tail)
{
    // Must come first: with a longer tail the start position below would lie before the beginning
    // of the text.
    if (tail.size() > text.size())
        return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<ptrdiff_t>(tail.size()),
                      [](char l, char r) {
                          // tolower is undefined for negative values other than EOF, which a plain
                          // char above 127 can be, hence the casts.
                          return std::tolower(static_cast<unsigned char>(l)) ==
                                 std::tolower(static_cast<unsigned char>(r));
                      });
}

} // namespace

// Writes the arrays directly, past the checks of the setters. States not named here stay 0, so
// alpha blending starts off. The target is still unset afterwards, which is why construction is
// private and goes through create.
SoftwareDevice3D::SoftwareDevice3D(const Device3DCaps& caps) : caps_(caps)
{
    // The classic device's defaults.
    renderStates_[D3DRENDERSTATE_TEXTUREPERSPECTIVE] = 1;
    // This value and the shade mode below are the only ones the device will ever hold, since
    // set_render_state accepts for these two states just what is already stored.
    renderStates_[D3DRENDERSTATE_FILLMODE] = D3DFILL_SOLID;
    renderStates_[D3DRENDERSTATE_SHADEMODE] = D3DSHADE_GOURAUD;
    renderStates_[D3DRENDERSTATE_ZWRITEENABLE] = 1;
    renderStates_[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
    renderStates_[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
    renderStates_[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRENDERSTATE_CLIPPING] = 1;
    renderStates_[D3DRENDERSTATE_LIGHTING] = 1;
    renderStates_[D3DRENDERSTATE_COLORVERTEX] = 1;
    stageStates_[D3DTSS_COLOROP] = D3DTOP_MODULATE;
    stageStates_[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    stageStates_[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    stageStates_[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
    stageStates_[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    stageStates_[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Drawing reads only the separate U and V modes; this combined one is kept so that it can be
    // read back.
    stageStates_[D3DTSS_ADDRESS] = D3DTADDRESS_WRAP;
    stageStates_[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    stageStates_[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    stageStates_[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    stageStates_[D3DTSS_MINFILTER] = D3DTFN_POINT;
    stageStates_[D3DTSS_MIPFILTER] = D3DTFP_NONE;
}

// The new device takes its target through the ordinary setter, so it gets the same checks and a
// full-size viewport. The caller's pointer is replaced only on success.
ResultCode SoftwareDevice3D::create(const RenderTarget& target, const Device3DCaps& caps,
                                    std::unique_ptr<SoftwareDevice3D>& device)
{
    std::unique_ptr<SoftwareDevice3D> made(new SoftwareDevice3D(caps));
    const ResultCode result = made->set_render_target(target);
    if (!failed(result))
        device = std::move(made);
    return result;
}

ResultCode SoftwareDevice3D::set_render_target(const RenderTarget& target)
{
    // A failure code planted with fail() is returned before anything is checked or changed. The
    // other calls listed in Call begin the same way.
    if (failed(failure(Call::SetRenderTarget)))
        return failure(Call::SetRenderTarget);
    const PixelFormat& f = target.format;
    if (!f.is_supported() || (f.flags & DDPF_PALETTEINDEXED8) || f.alpha_mask != 0)
        return DDERR_INVALIDPIXELFORMAT;
    // The row size is computed in 64 bits so that a huge width cannot overflow. A 640-pixel row of
    // 16-bit pixels needs a pitch of at least 1280; a larger pitch is fine, a negative one is
    // refused.
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 ||
        target.pitch < int64_t{target.width} * f.bytes_per_pixel())
        return DDERR_INVALIDPARAMS;
    target_ = target;
    // The old viewport might reach beyond a smaller new target, so it is replaced together with
    // the target.
    viewport_ = {0, 0, static_cast<uint32_t>(target.width), static_cast<uint32_t>(target.height), 0, 1};
    return DD_OK;
}

ResultCode SoftwareDevice3D::set_viewport(const Viewport3D& viewport)
{
    // The sums are made in 64 bits: x = 1 with width 0xFFFFFFFF would wrap to 0 in 32 bits and
    // pass. Because of this check, the 32-bit sums of the same fields in clear and draw cannot
    // wrap. An empty viewport is accepted.
    if (uint64_t{viewport.x} + viewport.width > static_cast<uint64_t>(target_.width) ||
        uint64_t{viewport.y} + viewport.height > static_cast<uint64_t>(target_.height))
        return DDERR_INVALIDPARAMS;
    viewport_ = viewport;
    return DD_OK;
}

ResultCode SoftwareDevice3D::begin_scene()
{
    if (failed(failure(Call::BeginScene)))
        return failure(Call::BeginScene);
    if (inScene_)
        return D3DERR_SCENE_IN_SCENE;
    inScene_ = true;
    return DD_OK;
}

ResultCode SoftwareDevice3D::end_scene()
{
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    inScene_ = false;
    return DD_OK;
}

ResultCode SoftwareDevice3D::clear(uint32_t flags, uint32_t colour, float, uint32_t)
{
    // Compared for equality, so asking for depth or stencil along with the target is refused as a
    // whole, before any pixel is written.
    if (flags != D3DCLEAR_TARGET)
        return DDERR_INVALIDPARAMS;
    // Used only to convert the colour to the target's format; blending is off and no span goes
    // through it.
    const SpanBlender packer(target_.format, false, D3DBLEND_ONE, D3DBLEND_ZERO);
    const uint32_t pixel = packer.pack(colour);
    const int bytes = target_.format.bytes_per_pixel();
    for (uint32_t y = viewport_.y; y < viewport_.y + viewport_.height; ++y)
    {
        uint8_t* p = target_.pixels + static_cast<size_t>(y) * target_.pitch + static_cast<size_t>(viewport_.x) * bytes;
        // Copies exactly one pixel's bytes. Storing a whole 32-bit word would spill into the
        // neighbour in 16- and 24-bit formats, and past the row at its last pixel.
        for (uint32_t x = 0; x < viewport_.width; ++x, p += bytes)
            std::copy_n(reinterpret_cast<const uint8_t*>(&pixel), bytes, p);
    }
    return DD_OK;
}

// The switch decides whether the value is acceptable; an accepted one leaves it by break and is
// stored at the end. Unknown states return from the default case, which also keeps the array index
// in range.
ResultCode SoftwareDevice3D::set_render_state(uint32_t state, uint32_t value)
{
    if (failed(failure(Call::SetRenderState)))
        return failure(Call::SetRenderState);
    switch (state)
    {
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND:
        if (!is_blend_factor(value))
            return D3DERR_UNSUPPORTEDFACTORVALUE;
        break;
    case D3DRENDERSTATE_CULLMODE:
        if (value < D3DCULL_NONE || value > D3DCULL_CCW)
            return DDERR_INVALIDPARAMS;
        break;
    case D3DRENDERSTATE_ALPHABLENDENABLE:
    case D3DRENDERSTATE_DITHERENABLE:
    case D3DRENDERSTATE_LIGHTING:
    case D3DRENDERSTATE_ZWRITEENABLE:
    case D3DRENDERSTATE_CLIPPING:
    case D3DRENDERSTATE_TEXTUREPERSPECTIVE:
    case D3DRENDERSTATE_COLORVERTEX:
        break;
    case D3DRENDERSTATE_ZENABLE:
    case D3DRENDERSTATE_ALPHATESTENABLE:
    case D3DRENDERSTATE_FOGENABLE:
    case D3DRENDERSTATE_SPECULARENABLE:
        if (value != 0)
            return D3DERR_CONFLICTINGRENDERSTATE;
        break;
    case D3DRENDERSTATE_FILLMODE:
    case D3DRENDERSTATE_SHADEMODE:
        if (value != renderStates_[state])
            return D3DERR_CONFLICTINGRENDERSTATE;
        break;
    default:
        return DDERR_UNSUPPORTED;
    }
    renderStates_[state] = value;
    return DD_OK;
}

uint32_t SoftwareDevice3D::render_state(uint32_t state) const
{
    // A state that was never set and has no default reads as 0, just like a number outside the
    // array.
    return state < renderStates_.size() ? renderStates_[state] : 0;
}

// Each value is judged alone, since operation and arguments arrive in separate calls. Modulating
// the texture with itself can therefore be set here and is refused only when something is drawn.
ResultCode SoftwareDevice3D::set_texture_stage_state(uint32_t stage, uint32_t state, uint32_t value)
{
    if (failed(failure(Call::SetTextureStageState)))
        return failure(Call::SetTextureStageState);
    if (stage != 0)
        return DDERR_INVALIDPARAMS;
    switch (state)
    {
    case D3DTSS_COLOROP:
        if (!is_stage_operation(value))
            return D3DERR_UNSUPPORTEDCOLOROPERATION;
        break;
    case D3DTSS_ALPHAOP:
        if (!is_stage_operation(value))
            return D3DERR_UNSUPPORTEDALPHAOPERATION;
        break;
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
        if (!is_stage_argument(value))
            return D3DERR_UNSUPPORTEDCOLORARG;
        break;
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
        if (!is_stage_argument(value))
            return D3DERR_UNSUPPORTEDALPHAARG;
        break;
    case D3DTSS_ADDRESS:
        if (!is_address_mode(value))
            return DDERR_UNSUPPORTED;
        // Spreads the combined mode to both axes. A later call for one axis overrides it there,
        // while the combined entry still reads back its own last value.
        stageStates_[D3DTSS_ADDRESSU] = value;
        stageStates_[D3DTSS_ADDRESSV] = value;
        break;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
        if (!is_address_mode(value))
            return DDERR_UNSUPPORTED;
        break;
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
        // One test serves both filters because point and linear have the same numbers in the
        // magnify and minify enumerations.
        if (value != D3DTFG_POINT && value != D3DTFG_LINEAR)
            return D3DERR_UNSUPPORTEDTEXTUREFILTER;
        break;
    case D3DTSS_MIPFILTER: // no mipmaps: none and point sample the one level
        if (value != D3DTFP_NONE && value != D3DTFP_POINT)
            return D3DERR_UNSUPPORTEDTEXTUREFILTER;
        break;
    default:
        return DDERR_UNSUPPORTED;
    }
    stageStates_[state] = value;
    return DD_OK;
}

uint32_t SoftwareDevice3D::texture_stage_state(uint32_t stage, uint32_t state) const
{
    return stage == 0 && state < stageStates_.size() ? stageStates_[state] : 0;
}

ResultCode SoftwareDevice3D::set_texture(uint32_t stage, std::shared_ptr<Texture3D> texture)
{
    if (failed(failure(Call::SetTexture)))
        return failure(Call::SetTexture);
    if (stage != 0)
        return DDERR_INVALIDPARAMS;
    // Replacing the pointer gives up the device's share of the previously bound texture.
    texture_ = std::move(texture);
    return DD_OK;
}

ResultCode SoftwareDevice3D::draw_primitive(uint32_t type, uint32_t vertexFormat, const ScreenVertex* vertices,
                                            uint32_t count, uint32_t)
{
    if (failed(failure(Call::DrawPrimitive)))
        return failure(Call::DrawPrimitive);
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    if (vertexFormat != D3DFVF_TLVERTEX)
        return D3DERR_INVALIDVERTEXTYPE;
    if (type != D3DPT_LINESTRIP && type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP &&
        type != D3DPT_TRIANGLEFAN)
        return D3DERR_INVALIDPRIMITIVETYPE;
    // A null array is accepted with a count of 0, which then draws nothing.
    if (vertices == nullptr && count > 0)
        return DDERR_INVALIDPARAMS;
    if (texture_ && texture_->is_locked())
        return D3DERR_TEXTURE_LOCKED;
    return draw(type, vertices, count);
}

// Both stage sources are settled before the rasteriser exists, so an unsupported combination fails
// with the target untouched.
ResultCode SoftwareDevice3D::draw(uint32_t type, const ScreenVertex* vertices, uint32_t count)
{
    SpanShader::Source colour, alpha;
    const uint32_t colourOp = stageStates_[D3DTSS_COLOROP];
    if (!stage_source(colourOp, stageStates_[D3DTSS_COLORARG1], stageStates_[D3DTSS_COLORARG2], colour))
        return D3DERR_UNSUPPORTEDCOLORARG;
    // A disabled stage passes the diffuse colour and alpha on unchanged.
    const uint32_t alphaOp = colourOp == D3DTOP_DISABLE ? D3DTOP_DISABLE : stageStates_[D3DTSS_ALPHAOP];
    if (!stage_source(alphaOp, stageStates_[D3DTSS_ALPHAARG1], stageStates_[D3DTSS_ALPHAARG2], alpha))
        return D3DERR_UNSUPPORTEDALPHAARG;

    SpanShader::Sampler sampler;
    if (texture_)
    {
        sampler.texels = texture_->texels();
        sampler.width = texture_->width();
        sampler.height = texture_->height();
    }
    else
        sampler.width = sampler.height = 1;
    sampler.clampU = stageStates_[D3DTSS_ADDRESSU] == D3DTADDRESS_CLAMP;
    sampler.clampV = stageStates_[D3DTSS_ADDRESSV] == D3DTADDRESS_CLAMP;
    // Must be declared before the rasteriser, which keeps a reference to it. Locals are destroyed
    // in reverse order, so the blender is still alive when the rasteriser's destructor draws the
    // waiting triangles.
    const SpanBlender blender(target_.format, renderStates_[D3DRENDERSTATE_ALPHABLENDENABLE] != 0,
                              renderStates_[D3DRENDERSTATE_SRCBLEND], renderStates_[D3DRENDERSTATE_DESTBLEND]);
    const Rasterizer3D::Scissor scissor{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                                        static_cast<int>(viewport_.x + viewport_.width),
                                        static_cast<int>(viewport_.y + viewport_.height)};
    Rasterizer3D raster(target_, scissor, sampler, stageStates_[D3DTSS_MAGFILTER] == D3DTFG_LINEAR,
                        stageStates_[D3DTSS_MINFILTER] == D3DTFN_LINEAR, colour, alpha, blender);

    if (type == D3DPT_LINESTRIP)
    {
        // Starting at 1 makes counts of 0 and 1 draw nothing. Four vertices give three segments,
        // and the pixel at the very last vertex stays undrawn, as each segment leaves out its end.
        for (uint32_t i = 1; i < count; ++i)
            raster.line(vertices[i - 1], vertices[i]);
        return DD_OK;
    }
    const uint32_t cull = renderStates_[D3DRENDERSTATE_CULLMODE];
    const auto triangle = [&](const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
        const double w = winding(a, b, c);
        // The cull mode names the winding that is dropped. A triangle with zero winding passes in
        // every mode and is left to the rasteriser, which skips triangles that cover no pixel.
        if ((cull == D3DCULL_CW && w > 0) || (cull == D3DCULL_CCW && w < 0))
            return;
        raster.triangle(a, b, c);
    };
    if (type == D3DPT_TRIANGLELIST)
    {
        // Written as i + 2 < count because count - 2 would wrap for fewer than two vertices. With
        // 7 vertices i takes 0 and 3, and vertex 6 is left over.
        for (uint32_t i = 0; i + 2 < count; i += 3)
            triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    else if (type == D3DPT_TRIANGLESTRIP)
    {
        // Every second triangle of a strip is taken in reverse, so that all
        // keep the first one's winding.
        for (uint32_t i = 0; i + 2 < count; ++i)
        {
            // Vertices 0 to 3 give (0, 1, 2) and then (2, 1, 3). Without the swap, culling would
            // remove every second triangle of a flat strip.
            if (i % 2 == 0)
                triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
            else
                triangle(vertices[i + 1], vertices[i], vertices[i + 2]);
        }
    }
    else
    {
        // All triangles share vertex 0: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (uint32_t i = 1; i + 1 < count; ++i)
            triangle(vertices[0], vertices[i], vertices[i + 1]);
    }
    return DD_OK;  // the rasteriser draws what waits as it ends

}

ResultCode SoftwareDevice3D::create_texture(const SurfaceDescription& description, std::shared_ptr<Texture3D>& texture)
{
    if (failed(failure(Call::CreateTexture)))
        return failure(Call::CreateTexture);
    const uint32_t needed = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    // Each of the four flags must be present, as the fields they announce are read below.
    if ((description.flags & needed) != needed || !(description.caps & DDSCAPS_TEXTURE))
        return DDERR_INVALIDCAPS;
    if (!caps_.supports(description.pixel_format))
        return DDERR_INVALIDPIXELFORMAT;
    // Widened to 64 bits so that the products in the aspect ratio test cannot overflow.
    const int64_t width = description.width, height = description.height;
    // The tests against zero still matter when the caps give no minimum size.
    if (width < int64_t{caps_.min_texture_width} || height < int64_t{caps_.min_texture_height} || width <= 0 ||
        height <= 0)
        return DDERR_INVALIDPARAMS;
    if (width > int64_t{caps_.max_texture_width})
        return DDERR_TOOBIGWIDTH;
    if (height > int64_t{caps_.max_texture_height})
        return DDERR_TOOBIGHEIGHT;
    const int64_t ratio = caps_.max_texture_aspect_ratio;
    // A ratio of 0 means no limit. With a ratio of 8, 256 by 32 passes because 256 is not above 8
    // * 32, while 256 by 16 fails because 256 is above 128. Both directions are tested.
    if (ratio != 0 && (width > ratio * height || height > ratio * width))
        return DDERR_INVALIDPARAMS;
    try
    {
        texture = std::make_shared<Texture3D>(static_cast<int>(width), static_cast<int>(height),
                                              description.pixel_format);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory becomes a result code instead of an exception, and the caller's
        // texture pointer keeps its old value.
        return DDERR_OUTOFVIDEOMEMORY;
    }
    return DD_OK;
}

ResultCode SoftwareDevice3D::create_palette(uint32_t paletteCaps, const uint32_t* entries,
                                            std::shared_ptr<TexturePalette>& palette)
{
    if (failed(failure(Call::CreatePalette)))
        return failure(Call::CreatePalette);
    if (!(paletteCaps & DDPCAPS_8BIT) || entries == nullptr)
        return DDERR_INVALIDPARAMS;
    palette = std::make_shared<TexturePalette>(paletteCaps, entries);
    return DD_OK;
}

int SoftwareDevice3D::driver_file_year(std::string_view driver)
{
    const std::string& ours = display_machine().adapter.driver;
    // An empty adapter name would be a tail of every path, so it has to be ruled out separately.
    if (ours.empty() || !ends_with_ignoring_case(driver, ours))
        return 0;
    const size_t rest = driver.size() - ours.size();
    // Guards against a longer file name that merely ends in the same letters: what precedes the
    // match must be a folder separator or nothing. With an 8-character name and a 15-character
    // path, rest is 7 and driver[6] must be a slash or backslash. Testing for 0 first avoids
    // reading before the start.
    const bool wholeName = rest == 0 || driver[rest - 1] == '\\' || driver[rest - 1] == '/';
    return wholeName ? kDriverYear : 0;
}

} // namespace platform
