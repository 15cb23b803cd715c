/*
 * Draws images, lines and filled shapes through a 3D device whose render target is the draw
 * surface's memory. Init comes first: it binds the surface, creates the device and publishes its
 * texture limits in the globals. A draw then opens a scene through PreDraw unless one is open,
 * sets its blending and issues primitives; Flush ends the scene. Image draws also bring the
 * image's texture up to date, and the clipped, mirrored, stretched and rotated ones reduce to a
 * matrix for BltTransformed. Cleanup frees the textures, then the device and the surface.
 */
#include "framework/graphics/D3DInterface.h"

#include "framework/graphics/AppImages.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/GetDXErrorName.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PolygonClip.h"
#include "framework/graphics/ScreenVertexList.h"
#include "framework/graphics/TextureGrid.h"
#include "framework/graphics/Transform2D.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"
#include "platform/device3d/RenderTarget.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/device3d/Viewport3D.h"

#include <algorithm>
#include <mutex>

namespace Vorn {

int gMinTextureWidth = 64;
int gMinTextureHeight = 64;
int gMaxTextureWidth = 64;
int gMaxTextureHeight = 64;
int gMaxTextureAspectRatio = 1;
uint32_t gSupportedTextureFormats = 0;
bool gLinearFilterOn = false;
bool gRenderTargetFailed = false;
std::string gLast3DError;

namespace {

using namespace platform;

void TakeTextureLimits(const Device3DCaps& caps)
{
    // A maximum width of 0 counts as no limits given, and the globals return to the constructor's
    // values.
    if (caps.max_texture_width == 0)
    {
        gMinTextureWidth = gMinTextureHeight = gMaxTextureWidth = gMaxTextureHeight = 64;
        gMaxTextureAspectRatio = 1;
        return;
    }
    // Clamping is done on unsigned values before the cast, so a huge capability becomes 1024 and
    // not a negative int.
    gMinTextureWidth = static_cast<int>(std::clamp<uint32_t>(caps.min_texture_width, 1, 1024));
    gMinTextureHeight = static_cast<int>(std::clamp<uint32_t>(caps.min_texture_height, 1, 1024));
    gMaxTextureWidth = static_cast<int>(std::min<uint32_t>(caps.max_texture_width, 1024));
    gMaxTextureHeight = static_cast<int>(std::clamp<uint32_t>(caps.max_texture_height, 1, 1024));
    // A ratio of 0 is read as unlimited. 65536 is beyond the 1024:1 that the size limits allow, so
    // it never restricts.
    gMaxTextureAspectRatio =
        caps.max_texture_aspect_ratio == 0 ? 65536 : static_cast<int>(std::min<uint32_t>(caps.max_texture_aspect_ratio, 65536));
}

// The 0 and 1 after the position are depth and reciprocal w: the coordinates are screen pixels
// already, with no perspective. The 0 after the colour is the specular colour.
ScreenVertex Vertex(float x, float y, uint32_t colour, float u = 0, float v = 0)
{
    return ScreenVertex{x, y, 0, 1, colour, 0, u, v};
}

} // namespace

D3DInterface::D3DInterface() : mDeviceCaps(Device3DCaps::software())
{
    // These globals belong to the process, so a new interface must clear what an earlier one left.
    gMinTextureWidth = gMinTextureHeight = gMaxTextureWidth = gMaxTextureHeight = 64;
    gMaxTextureAspectRatio = 1;
    gSupportedTextureFormats = 0;
    gRenderTargetFailed = false;
    gLast3DError.clear();
}

D3DInterface::~D3DInterface()
{
    Cleanup();
}

uint32_t D3DInterface::PackColor(const Color& color)
{
    // Each channel is cut to 8 bits, so an excess cannot spill into its neighbour: red 256 packs
    // as 0, while Color::ToInt would carry it into the alpha byte.
    return static_cast<uint32_t>(color.mAlpha & 0xFF) << 24 | static_cast<uint32_t>(color.mRed & 0xFF) << 16 |
           static_cast<uint32_t>(color.mGreen & 0xFF) << 8 | static_cast<uint32_t>(color.mBlue & 0xFF);
}

bool D3DInterface::CheckResult(ResultCode result, std::string_view operation)
{
    // Negative codes are failures. The result is true for a failure, so that Init can return on
    // it.
    if (result >= 0)
        return false;
    std::string text(operation);
    text += ": ";
    text += GetDXErrorName(result);
    gLast3DError = text;
    // A call that fails keeps failing draw after draw: the registry hears of
    // each distinct failure once, not at every frame.
    if (text != mRecordedError)
    {
        mRecordedError = text;
        if (mHost != nullptr)
            mHost->RegistryWriteString("Test3D\\RuntimeError", text);
    }
    return true;
}

bool D3DInterface::Init(DDInterface& display)
{
    return Init(*display.mApp, display.mDrawSurface, display.mDisplayWidth, display.mDisplayHeight);
}

ResultCode D3DInterface::BindTarget()
{
    // The lock lasts just long enough to learn the surface's address, size, pitch and format.
    // PreDraw repeats this for each new scene, which therefore draws to the address current at
    // that time.
    SurfaceDescription locked;
    const ResultCode result = mDrawSurface ? mDrawSurface->lock(nullptr, locked, DDLOCK_WAIT) : DDERR_INVALIDPARAMS;
    if (failed(result))
        return result;
    mDrawSurface->unlock();
    const RenderTarget target{static_cast<uint8_t*>(locked.surface), locked.width, locked.height, locked.pitch,
                              locked.pixel_format};
    // Init resets the device before it calls here, so it takes this branch; calls from PreDraw
    // already have a device and only change its target.
    if (!mDevice)
        return SoftwareDevice3D::create(target, mDeviceCaps, mDevice);
    return mDevice->set_render_target(target);
}

bool D3DInterface::Init(DisplayHost& host, std::shared_ptr<DisplaySurface> drawSurface, int viewportWidth,
                        int viewportHeight)
{
    gLast3DError.clear();
    mHost = &host;
    mDevice.reset();
    mDrawSurface = std::move(drawSurface);
    SurfaceDescription description;
    if (CheckResult(mDrawSurface ? mDrawSurface->get_description(description) : DDERR_INVALIDPARAMS,
                    "Query DrawSurface"))
        return false;
    if (CheckResult(BindTarget(), "CreateDevice IID_IDirect3DHALDevice"))
        return false;

    const Device3DCaps& caps = mDevice->caps();
    TakeTextureLimits(caps);
    gSupportedTextureFormats = 0;
    for (const PixelFormat& format : caps.texture_formats)
        gSupportedTextureFormats |= TextureGrid::FormatCode(format);
    // Without alpha in palettes the 8-bit palette format is struck from the mask, even if the
    // device listed it.
    if ((caps.texture_caps & D3DPTEXTURECAPS_ALPHAPALETTE) == 0)
        gSupportedTextureFormats &= ~static_cast<uint32_t>(TextureGrid::TEXFMT_PALETTE8);

    // The viewport is the window's; it cannot reach past the draw surface.
    mViewportWidth = std::clamp(viewportWidth, 0, description.width);
    mViewportHeight = std::clamp(viewportHeight, 0, description.height);
    mDevice->set_viewport(Viewport3D{0, 0, static_cast<uint32_t>(mViewportWidth),
                                     static_cast<uint32_t>(mViewportHeight), 0, 1});
    // Opaque black. Only the target flag is given, so the depth and stencil values have no effect.
    mDevice->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    return true;
}

bool D3DInterface::PreDraw()
{
    // Before Init, after Cleanup or while minimised, nothing can be drawn; callers drop the draw
    // on false.
    if (mHost == nullptr || !mDevice || mHost->mMinimized)
        return false;
    // Draws within an open scene skip the set-up below, so blend and filter changes last from one
    // draw to the next.
    if (mInScene)
        return true;
    if (failed(BindTarget()))
    {
        // The flag tells how the latest binding went; the next scene that binds clears it.
        gRenderTargetFailed = true;
        return false;
    }
    gRenderTargetFailed = false;
    mDevice->set_viewport(Viewport3D{0, 0, static_cast<uint32_t>(mViewportWidth),
                                     static_cast<uint32_t>(mViewportHeight), 0, 1});
    mDevice->begin_scene();
    // The base state of every scene: blending by source alpha, point sampling and a texture
    // multiplied by the vertex colour.
    mDevice->set_render_state(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    mDevice->set_render_state(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->set_render_state(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    mDevice->set_render_state(D3DRENDERSTATE_LIGHTING, 0);
    mDevice->set_texture_stage_state(0, D3DTSS_MINFILTER, D3DTFN_POINT);
    mDevice->set_texture_stage_state(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    mDevice->set_texture_stage_state(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    mDevice->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    mDevice->set_texture_stage_state(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    mDevice->set_texture_stage_state(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    mDevice->set_render_state(D3DRENDERSTATE_DITHERENABLE, 0);
    mDevice->set_render_state(D3DRENDERSTATE_SPECULARENABLE, 0);
    // With no depth test or depth writes, the order of the draws alone decides what lies on top.
    mDevice->set_render_state(D3DRENDERSTATE_ZWRITEENABLE, 0);
    mDevice->set_render_state(D3DRENDERSTATE_ZENABLE, 0);
    // Mirroring scales by a negative factor and so reverses the winding of the triangles; with
    // culling on, one of the two orientations would vanish.
    mDevice->set_render_state(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    mInScene = true;
    // Matches the point filters set above. SetLinearFilter relies on this flag to skip needless
    // calls, so flag and device state must change together.
    gLinearFilterOn = false;
    return true;
}

void D3DInterface::Flush()
{
    if (!mInScene)
        return;
    if (mDevice)
        mDevice->end_scene();
    // The next PreDraw will bind the target and set the whole state again. The error text goes
    // too, but mRecordedError stays, so the same failure is not written to the registry again.
    mInScene = false;
    gLast3DError.clear();
}

void D3DInterface::Cleanup()
{
    // The scene has to end while the device still exists.
    Flush();
    {
        // Stays empty without a host, as the lock belongs to the host's image tables.
        std::unique_lock<std::recursive_mutex> lock;
        if (mHost != nullptr)
            lock = std::unique_lock(mHost->Images().DisplayLock());
        for (MemoryImage* image : mTexturedImages)
        {
            delete image->mTexture;
            // A null pointer makes PrepareTextures build a new grid later, where a stale one would
            // be used after deletion.
            image->mTexture = nullptr;
        }
        mTexturedImages.clear();
    }
    mDevice.reset();
    mDrawSurface.reset();
}

void D3DInterface::RemoveImageTextures(MemoryImage& image)
{
    if (image.mTexture == nullptr)
        return;
    delete image.mTexture;
    image.mTexture = nullptr;
    std::unique_lock<std::recursive_mutex> lock;
    if (mHost != nullptr)
        lock = std::unique_lock(mHost->Images().DisplayLock());
    // Cleanup walks this set and dereferences its images, so an image must leave it before it is
    // destroyed.
    mTexturedImages.erase(&image);
}

bool D3DInterface::PrepareTextures(MemoryImage& image)
{
    const bool isNew = image.mTexture == nullptr;
    if (isNew)
    {
        image.mTexture = new TextureGrid();
        std::unique_lock<std::recursive_mutex> lock;
        if (mHost != nullptr)
            lock = std::unique_lock(mHost->Images().DisplayLock());
        mTexturedImages.insert(&image);
    }
    // Purging waits until Update has had the pixels to fill the texture from, and happens only for
    // a grid made in this call.
    const bool purge = image.mPurgeBits;
    image.mTexture->Update(image, *this);
    if (isNew && purge)
        image.PurgeBits();
    // Format 0 means there is no usable texture; PrepareImageDraw then returns null and the draw
    // is skipped.
    return image.mTexture->mFormat != 0;
}

bool D3DInterface::RecoverBits(MemoryImage& image)
{
    return image.mTexture != nullptr && image.mTexture->ReadBack(image, *this);
}

void D3DInterface::SetDrawMode(int mode)
{
    if (!mDevice)
        return;
    uint32_t source = 0;
    uint32_t dest = 0;
    switch (mode)
    {
    case DRAWMODE_NORMAL:
        source = D3DBLEND_SRCALPHA;
        dest = D3DBLEND_INVSRCALPHA;
        break;
    case DRAWMODE_ADDITIVE:
        // Adds the source, scaled by its alpha, to what is there: at alpha 128 a source value of
        // 200 adds about 100.
        source = D3DBLEND_SRCALPHA;
        dest = D3DBLEND_ONE;
        break;
    case DRAWMODE_MULTIPLY:
        // The result is the destination times the source colour: white leaves the destination as
        // it is, black turns it black.
        source = D3DBLEND_ZERO;
        dest = D3DBLEND_SRCCOLOR;
        break;
    default:
        // An unknown mode keeps the blend factors of the draw before.
        return;
    }
    mDevice->set_render_state(D3DRENDERSTATE_SRCBLEND, source);
    mDevice->set_render_state(D3DRENDERSTATE_DESTBLEND, dest);
}

void D3DInterface::SetLinearFilter(bool linear)
{
    if (!mDevice || linear == gLinearFilterOn)
        return;
    const char* operation = linear ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
    CheckResult(mDevice->set_texture_stage_state(0, D3DTSS_MINFILTER, linear ? D3DTFN_LINEAR : D3DTFN_POINT),
                operation);
    CheckResult(mDevice->set_texture_stage_state(0, D3DTSS_MAGFILTER, linear ? D3DTFG_LINEAR : D3DTFG_POINT),
                operation);
    CheckResult(mDevice->set_texture_stage_state(0, D3DTSS_MIPFILTER, linear ? D3DTFP_POINT : D3DTFP_NONE),
                operation);
    gLinearFilterOn = linear;
}

MemoryImage* D3DInterface::PrepareImageDraw(Image& src, int mode, bool linear)
{
    auto* image = dynamic_cast<MemoryImage*>(&src);
    // The order matters: an image of another kind opens no scene, and no texture is prepared
    // unless the device is ready. Null tells the caller to draw nothing.
    if (image == nullptr || !PreDraw() || !PrepareTextures(*image))
        return nullptr;
    SetDrawMode(mode);
    SetLinearFilter(linear);
    return image;
}

void D3DInterface::Blt(Image& src, float x, float y, const Rect& srcRect, const Color& color, int mode,
                       bool linear)
{
    if (MemoryImage* image = PrepareImageDraw(src, mode, linear))
        image->mTexture->DrawQuads(*this, x, y, srcRect, color);
}

void D3DInterface::BltClipped(Image& src, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& color, int mode)
{
    // Even a plain shift takes the transformed path, since that one accepts a clip rectangle and
    // DrawQuads does not.
    Transform2D matrix;
    matrix.Translate(x, y);
    BltTransformed(src, &clip, color, mode, srcRect, matrix, true, 0, 0, false);
}

void D3DInterface::BltMirror(Image& src, float x, float y, const Rect& srcRect, const Color& color, int mode,
                             bool linear)
{
    Transform2D matrix;
    // Shifting first keeps the mirrored image in place. At width 10 the span 0..10 becomes -10..0,
    // then 10..0 after the scaling, so it still starts at x.
    matrix.Translate(static_cast<float>(-srcRect.mWidth), 0);
    matrix.Scale(-1, 1);
    matrix.Translate(x, y);
    BltTransformed(src, nullptr, color, mode, srcRect, matrix, linear, 0, 0, false);
}

void D3DInterface::StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                              const Color& color, int mode, bool fastStretch, bool mirror)
{
    // The source size is a divisor and must not be zero. A source 50 wide drawn 200 wide gives a
    // scale of 4.
    const float sx = static_cast<float>(destRect.mWidth) / static_cast<float>(srcRect.mWidth);
    const float sy = static_cast<float>(destRect.mHeight) / static_cast<float>(srcRect.mHeight);
    Transform2D matrix;
    if (mirror)
    {
        // The shift comes before the scaling and so is in source pixels: with 50 stretched to 200,
        // the left edge goes from 0 to -50 and then to 200, the right edge to 0.
        matrix.Translate(static_cast<float>(-srcRect.mWidth), 0);
        matrix.Scale(-sx, sy);
    }
    else
        matrix.Scale(sx, sy);
    matrix.Translate(static_cast<float>(destRect.mX), static_cast<float>(destRect.mY));
    // A fast stretch samples points; otherwise the filter is linear.
    BltTransformed(src, &clip, color, mode, srcRect, matrix, !fastStretch, 0, 0, false);
}

void D3DInterface::BltRotated(Image& src, float x, float y, const Rect& clip, const Color& color, int mode,
                              double angle, float centerX, float centerY, const Rect& srcRect)
{
    Transform2D matrix;
    // The centre is relative to the image's corner. It is moved to the origin, the image is turned
    // about it, and the last shift puts it at x + centerX, y + centerY whatever the angle.
    matrix.Translate(-centerX, -centerY);
    matrix.Rotate(static_cast<float>(angle));
    matrix.Translate(x + centerX, y + centerY);
    BltTransformed(src, &clip, color, mode, srcRect, matrix, true, 0, 0, false);
}

void D3DInterface::BltTransformed(Image& src, const Rect* clip, const Color& color, int mode, const Rect& srcRect,
                                  const Matrix3& matrix, bool linear, float x, float y, bool centred)
{
    if (MemoryImage* image = PrepareImageDraw(src, mode, linear))
        image->mTexture->DrawTransformed(*this, matrix, srcRect, color, clip, x, y, centred);
}

void D3DInterface::BltTriangles(const TexturedTriangle* triangles, int count, const Color& color, int mode,
                                Image& src, float x, float y, bool linear)
{
    // Tested before PrepareImageDraw, so an empty list opens no scene and builds no texture.
    if (triangles == nullptr || count <= 0)
        return;
    if (MemoryImage* image = PrepareImageDraw(src, mode, linear))
        image->mTexture->DrawTriangles(*this, triangles, count, color, x, y);
}

void D3DInterface::DrawUntextured(uint32_t type, const ScreenVertex* vertices, uint32_t count,
                                  std::string_view operation)
{
    // An image drawn earlier may have left its texture bound, which would be multiplied into the
    // plain colour. The caller must have passed PreDraw, as the device is used untested.
    CheckResult(mDevice->set_texture(0, nullptr), "SetTexture NULL");
    CheckResult(mDevice->draw_primitive(type, D3DFVF_TLVERTEX, vertices, count, 0), operation);
}

void D3DInterface::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int mode)
{
    if (!PreDraw())
        return;
    SetDrawMode(mode);
    const uint32_t colour = PackColor(color);
    const auto x2 = static_cast<float>(endX);
    const auto y2 = static_cast<float>(endY);
    // The half-pixel tail makes the end pixel appear.
    const ScreenVertex line[3] = {Vertex(static_cast<float>(startX), static_cast<float>(startY), colour),
                                  Vertex(x2, y2, colour), Vertex(x2 + 0.5f, y2 + 0.5f, colour)};
    DrawUntextured(D3DPT_LINESTRIP, line, 3, "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, int mode)
{
    if (!PreDraw())
        return;
    SetDrawMode(mode);
    const uint32_t colour = PackColor(color);
    // Pixel centres lie on whole coordinates, so the shift by a half puts the edges between
    // pixels: x 10 with width 3 spans 9.5 to 12.5 and covers pixels 10, 11 and 12.
    const float x = static_cast<float>(rect.mX) - 0.5f;
    const float y = static_cast<float>(rect.mY) - 0.5f;
    const float w = static_cast<float>(rect.mWidth);
    const float h = static_cast<float>(rect.mHeight);
    // The left corners come first, then the right ones, so the strip's two triangles share the
    // diagonal between the second and third vertex.
    const ScreenVertex strip[4] = {Vertex(x, y, colour), Vertex(x, y + h, colour), Vertex(x + w, y, colour),
                                   Vertex(x + w, y + h, colour)};
    DrawUntextured(D3DPT_TRIANGLESTRIP, strip, 4, "DrawPrimitive (Rect)");
}

void D3DInterface::FillPolygon(const Point* points, int count, const Rect* clip, const Color& color, int mode,
                               int x, int y)
{
    // Fewer than three points enclose no area, and the test comes before a scene is opened.
    if (points == nullptr || count < 3 || !PreDraw())
        return;
    SetDrawMode(mode);
    // Unbound here and not through DrawUntextured, because the clipped path issues its own draws.
    CheckResult(mDevice->set_texture(0, nullptr), "SetTexture NULL");
    const uint32_t colour = PackColor(color);
    ScreenVertexList polygon;
    for (int i = 0; i < count; ++i)
        polygon.Push(Vertex(static_cast<float>(x + points[i].mX), static_cast<float>(y + points[i].mY), colour));
    // Without a clip the points form a fan around the first one, which fills the outline exactly
    // when the polygon is convex.
    if (clip != nullptr)
        ClipAndDrawPolygon(*this, *clip, polygon);
    else
        CheckResult(mDevice->draw_primitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, polygon.Data(),
                                            static_cast<uint32_t>(polygon.Size()), 0),
                    "DrawPrimitive (FillPoly)");
}

} // namespace Vorn
