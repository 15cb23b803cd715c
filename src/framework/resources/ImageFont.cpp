/*
 * Measures and draws text from the layers of a shared, counted FontData. Setters for size, scale
 * and tags merely mark the active layer list stale; the next measuring or drawing call rebuilds it
 * through EnsureActiveLayers, either sharing a layer's image or making a rescaled copy. Drawing
 * runs in two phases: each character is looked up in every active layer and queued, then the queue
 * is painted by order. That queue is one global object, so a draw holds the font lock from start
 * to end. The narrow-string calls turn bytes into codes and use the wide versions.
 */
#include "framework/resources/ImageFont.h"

#include "framework/app/util/CriticalSection.h"
#include "framework/app/util/StringUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TruncToInt.h"
#include "framework/resources/FontData.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Vorn {

namespace {

// A rescaled glyph image larger than this is not made (its glyphs are then
// measured but not drawn), so that an absurd size cannot exhaust memory.
constexpr long long kMaxRescaledPixels = 1LL << 24;
constexpr size_t kGlyphQueueSize = 4096;
constexpr int kOrderBuckets = 256;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

struct GlyphDraw
{
    MemoryImage* image;
    int x;
    int y;
    Rect source;
    int drawMode;
    Color color;
    int next; // the next glyph of the same order bucket, -1 at the end
};

// The glyph draws of one string, kept in 256 order buckets, each in the
// order queued. Shared by every image font under the font lock and reused
// without allocation. A string that needs more glyphs than the usual
// storage grows it, so that long texts are drawn in full.
class GlyphQueue
{
public:
    GlyphQueue() { mGlyphs.reserve(kGlyphQueueSize); }

    // Has to run before the first Add: the arrays start out zeroed, and 0 would mean glyph 0 where
    // -1 means an empty bucket. Clearing the vector keeps its capacity, which is what makes reuse
    // free of allocation.
    void Reset()
    {
        mGlyphs.clear();
        mHead.fill(-1);
        mTail.fill(-1);
    }

    // Appends to the linked list of `bucket`, which must lie in 0 to 255. Links are indices and
    // not pointers, so they stay valid when the vector grows and moves its elements.
    void Add(int bucket, const GlyphDraw& glyph)
    {
        const int index = static_cast<int>(mGlyphs.size());
        mGlyphs.push_back(glyph);
        mGlyphs.back().next = -1;
        const size_t b = static_cast<size_t>(bucket);
        if (mTail[b] < 0)
            mHead[b] = index;
        else
            mGlyphs[static_cast<size_t>(mTail[b])].next = index;
        mTail[b] = index;
    }

    // Goes from bucket 0 up to 255, so glyphs of a higher order are painted later and cover those
    // of a lower one.
    template <class Visit> void ForEachInOrder(Visit visit) const
    {
        for (int head : mHead)
            for (int i = head; i >= 0; i = mGlyphs[static_cast<size_t>(i)].next)
                visit(mGlyphs[static_cast<size_t>(i)]);
    }

private:
    std::vector<GlyphDraw> mGlyphs;
    std::array<int, kOrderBuckets> mHead{};
    std::array<int, kOrderBuckets> mTail{};
};

// Guards the shared glyph queue for the whole of every draw.
CriticalSection gImageFontLock;
GlyphQueue gGlyphQueue;

// Computes in 64 bits and cuts results above 255 down to 255. For channel 200, multiplier 128 and
// addend 10: 25600 / 255 gives 100, plus 10 gives 110.
int GlyphChannel(int channel, int multiplier, int addend)
{
    const long long value = static_cast<long long>(channel) * multiplier / 255 + addend;
    return ClampToInt(std::min<long long>(value, 255));
}

// `data` belongs to the left character of the pair and `next` is the code to its right. The table
// has 16-bit keys, so a larger code is answered with 0 before the cast could cut it down to some
// other character's key.
int KerningOffset(const CharData* data, uint32_t next)
{
    if (data == nullptr || next > 0xFFFF)
        return 0;
    const auto it = data->mKerningOffsets.find(static_cast<uint16_t>(next));
    return it == data->mKerningOffsets.end() ? 0 : it->second;
}

std::wstring ByteCodes(const std::string& text)
{
    std::wstring codes(text.size(), L'\0');
    // Going through unsigned char keeps bytes from 128 up positive: 0xE9 becomes code 233 and not
    // a sign-extended value that would miss the character map.
    std::transform(text.begin(), text.end(), codes.begin(),
                   [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return codes;
}

wchar_t ByteCode(char c)
{
    return static_cast<wchar_t>(static_cast<unsigned char>(c));
}

} // namespace

// The list is marked valid even when loading failed: BuildActiveLayers then leaves it empty, and
// later calls simply find no glyphs. Called from a constructor, the virtual BuildActiveLayers is
// this class's own version, whatever a derived class overrides.
ImageFont::ImageFont(FontAppHooks* app, const std::string& descriptorPath) : mFontData(new FontData)
{
    mFontData->AddRef();
    mFontData->Load(app, descriptorPath);
    mPointSize = mFontData->mDefaultPointSize;
    BuildActiveLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(MemoryImage* image, const std::string& widthFilePath) : mFontData(new FontData)
{
    mFontData->AddRef();
    mFontData->LoadGlyphStrip(image, widthFilePath);
    mPointSize = mFontData->mDefaultPointSize;
    BuildActiveLayers();
    mActiveListValid = true;
}

// Takes its own count on the font data. Active layers are copied only while they are valid; a
// stale list is left empty here and rebuilt at the copy's first use.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      mFontData(other.mFontData),
      mPointSize(other.mPointSize),
      mTagVector(other.mTagVector),
      mActiveListValid(other.mActiveListValid),
      mScale(other.mScale)
{
    mFontData->AddRef();
    if (mActiveListValid)
        for (const auto& active : other.mActiveLayerList)
            mActiveLayerList.push_back(std::make_unique<ActiveFontLayer>(*active));
}

ImageFont::~ImageFont()
{
    // Active layers point at layers inside the font data, so they go first, while this font still
    // holds its count on that data.
    mActiveLayerList.clear();
    mFontData->Release();
}

std::unique_ptr<Font> ImageFont::Clone() const
{
    return std::make_unique<ImageFont>(*this);
}

// With a layer made for size 12, a font at size 18 and scale 1.0, 10 becomes 15 and 5 becomes 7
// (from 7.5). A layer of point size 0 follows the scale alone, which also avoids dividing by zero.
int ImageFont::Scaled(const FontLayer& layer, long long value) const
{
    const double v = static_cast<double>(value);
    if (layer.mPointSize != 0)
        return TruncToInt(v * (static_cast<double>(mPointSize) * mScale) / layer.mPointSize);
    return TruncToInt(v * mScale);
}

uint32_t ImageFont::MapChar(uint32_t code) const
{
    return code < 256 ? mFontData->mCharMap[code] : code;
}

// Both size limits are inclusive and a maximum of -1 means no upper limit. Every required tag must
// be set and no excluded one may be; a layer that names no tags passes. The comparison is exact,
// against the upper-case tags that AddTag stores.
bool ImageFont::LayerApplies(const FontLayer& layer) const
{
    if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
        return false;
    auto tagged = [this](const std::wstring& tag) {
        return std::find(mTagVector.begin(), mTagVector.end(), tag) != mTagVector.end();
    };
    return std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), tagged) &&
           std::none_of(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), tagged);
}

// Works in two passes over the same blocks. The first gives each glyph a cell in a single row,
// left to right, and adds up the image size; the second stretches each source glyph into its cell.
// At 1.5 times the size, glyphs 10 and 6 wide get cells at x 0 (width 15) and x 15 (width 9), in
// an image 24 wide.
void ImageFont::PrepareRescaled(ActiveFontLayer& active, const FontLayer& layer)
{
    long long x = 0;
    int height = 0;
    for (int b = 0; b < 256; ++b)
    {
        const FontLayer::CharBlock* block = layer.Block(b);
        if (block == nullptr)
            continue;
        ActiveFontLayer::RectBlock& rects = active.BlockAt(b);
        for (size_t c = 0; c < block->size(); ++c)
        {
            const Rect& source = (*block)[c].mImageRect;
            const int w = std::max(0, Scaled(layer, source.mWidth));
            const int h = std::max(0, Scaled(layer, source.mHeight));
            rects[c] = Rect(ClampToInt(x), 0, w, h);
            x += w;
            height = std::max(height, h);
        }
    }
    // Testing the width alone first keeps the product within 64 bits and lets the width fit the
    // int passed to Create. The rectangles are already filled in at this point, so measuring works
    // without the image.
    if (x > kMaxRescaledPixels || x * height > kMaxRescaledPixels)
        return;

    auto image = std::make_unique<MemoryImage>(mFontData->ImageSet());
    image->Create(static_cast<int>(x), height);
    if (MemoryImage* layerImage = layer.mImage.GetMemoryImage())
    {
        Graphics g(image.get());
        for (int b = 0; b < 256; ++b)
        {
            const FontLayer::CharBlock* block = layer.Block(b);
            if (block == nullptr)
                continue;
            const ActiveFontLayer::RectBlock& rects = *active.mGlyphRects[static_cast<size_t>(b)];
            for (size_t c = 0; c < block->size(); ++c)
                g.DrawImageStretched(*layerImage, rects[c], (*block)[c].mImageRect);
        }
    }
    if (x > 0 && height > 0)
        image->Palletize();
    // The rescaled image now belongs to the active layer and is dropped with it at the next
    // rebuild.
    active.OwnImage(std::move(image));
}

// For layers used at their own size: the active layer gets the font data's image and unchanged
// source rectangles, so no pixels are copied.
void ImageFont::PrepareShared(ActiveFontLayer& active, const FontLayer& layer)
{
    active.UseImage(layer.mImage.GetMemoryImage());
    for (int b = 0; b < 256; ++b)
    {
        const FontLayer::CharBlock* block = layer.Block(b);
        if (block == nullptr)
            continue;
        ActiveFontLayer::RectBlock& rects = active.BlockAt(b);
        for (size_t c = 0; c < block->size(); ++c)
            rects[c] = (*block)[c].mImageRect;
    }
}

// Rebuilds the list and the font-wide metrics from the layers that apply now. Each metric is
// scaled per layer before layers are compared, since their point sizes may differ. When the font
// data is not loaded, the list and metrics stay as they are.
void ImageFont::BuildActiveLayers()
{
    if (!mFontData->mLoaded)
        return;
    mActiveLayerList.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (const auto& layerPtr : mFontData->mFontLayerList)
    {
        const FontLayer& layer = *layerPtr;
        if (!LayerApplies(layer))
            continue;
        auto active = std::make_unique<ActiveFontLayer>(layerPtr.get());
        // A layer of point size 0 fits every font size, so only a scale other than 1.0 makes it
        // need a rescaled image.
        if (mScale != 1.0 || (layer.mPointSize != 0 && layer.mPointSize != mPointSize))
            PrepareRescaled(*active, layer);
        else
            PrepareShared(*active, layer);
        mActiveLayerList.push_back(std::move(active));

        mAscent = std::max(mAscent, Scaled(layer, layer.mAscent));
        mHeight = std::max(mHeight, Scaled(layer, layer.mHeight));
        const int padding = Scaled(layer, layer.mAscentPadding);
        const int lineSpacingOffset = Scaled(layer, layer.mLineSpacingOffset);
        // The first layer's values are taken as they are, because the starting 0 would otherwise
        // win: paddings 5 and 3 must give 3, and line spacing offsets -4 and -2 must give -2.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
        first = false;
    }
}

// Several changes of size, scale or tags in a row cost one rebuild, made here.
void ImageFont::EnsureActiveLayers()
{
    if (mActiveListValid)
        return;
    BuildActiveLayers();
    mActiveListValid = true;
}

// The widest layer decides, and a character found in no layer has width 0. Spacing and kerning
// count only when there is a previous character: unscaled, width 10 with kerning -2 and spacing 1
// gives 9.
int ImageFont::KernedCharWidth(wchar_t c, wchar_t previous)
{
    EnsureActiveLayers();
    const uint32_t code = MapChar(static_cast<uint32_t>(c));
    const uint32_t before = previous == 0 ? 0 : MapChar(static_cast<uint32_t>(previous));
    long long widest = 0;
    for (const auto& active : mActiveLayerList)
    {
        const FontLayer& layer = *active->mBaseLayer;
        const CharData* data = layer.FindChar(code);
        if (data == nullptr)
            continue;
        long long advance = Scaled(layer, data->mWidth);
        if (before != 0)
        {
            // The pair's offset is kept with the character on the left, hence the lookup of
            // `before`. If this layer lacks that character the kerning is 0, but the spacing still
            // applies.
            const long long kerning = KerningOffset(layer.FindChar(before), code);
            advance += Scaled(layer, kerning + layer.mSpacing);
        }
        widest = std::max(widest, advance);
    }
    return ClampToInt(widest);
}

int ImageFont::CharWidth(wchar_t c)
{
    return KernedCharWidth(c, 0);
}

// Each character is measured with the one before it, so the first adds no spacing. The sum is kept
// in 64 bits and limited to the int range at the end.
int ImageFont::StringWidth(const std::wstring& text)
{
    long long width = 0;
    wchar_t previous = 0;
    for (wchar_t c : text)
    {
        width += KernedCharWidth(c, previous);
        previous = c;
    }
    return ClampToInt(width);
}

void ImageFont::DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                           const Rect& clip)
{
    DrawStringAndMeasure(g, x, y, text, color, clip, nullptr, nullptr);
}

// First walks the text, queueing one glyph per character and layer while moving the pen, then
// paints the queue. The context's colour, draw mode and colorizing setting are put back before
// returning.
void ImageFont::DrawStringAndMeasure(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                                     const Rect&, std::vector<Rect>* areas, int* width)
{
    CriticalSectionGuard lock(gImageFontLock);
    gGlyphQueue.Reset();
    if (areas != nullptr)
        areas->clear();
    // Without font data the outputs are still set: `areas` is empty and `width` is 0.
    if (!mFontData->mLoaded)
    {
        if (width != nullptr)
            *width = 0;
        return;
    }
    EnsureActiveLayers();
    const bool colorized = g.GetColorizeImages();
    g.SetColorizeImages(true);

    long long pen = x;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const uint32_t code = MapChar(static_cast<uint32_t>(text[i]));
        // Stays 0 for the last character, so no spacing or kerning follows the text.
        const uint32_t next = i + 1 < text.size() ? MapChar(static_cast<uint32_t>(text[i + 1])) : 0;
        // Every layer starts from the same pen position and the one reaching furthest sets the
        // next. A character without glyphs leaves the pen in place, and strong negative kerning
        // cannot pull it back.
        long long furthest = pen;
        for (const auto& active : mActiveLayerList)
        {
            const FontLayer& layer = *active->mBaseLayer;
            const CharData* data = layer.FindChar(code);
            const Rect* source = active->FindRect(code);
            if (data == nullptr || source == nullptr)
                continue;
            GlyphDraw glyph{};
            glyph.image = active->Image();
            const long long offsetX = static_cast<long long>(layer.mOffsetX) + data->mOffsetX;
            // Distance from the baseline up to the glyph's top. Ascent 20 with offsets 2 and 3
            // gives 15, so at scale 1 the glyph starts at y - 15.
            const long long rise = static_cast<long long>(layer.mAscent) - layer.mOffsetY - data->mOffsetY;
            glyph.x = ClampToInt(pen + Scaled(layer, offsetX));
            glyph.y = ClampToInt(y - static_cast<long long>(Scaled(layer, rise)));
            glyph.source = *source;
            glyph.drawMode = layer.mDrawMode;
            glyph.color = Color(GlyphChannel(color.mRed, layer.mColorMult.mRed, layer.mColorAdd.mRed),
                                GlyphChannel(color.mGreen, layer.mColorMult.mGreen, layer.mColorAdd.mGreen),
                                GlyphChannel(color.mBlue, layer.mColorMult.mBlue, layer.mColorAdd.mBlue),
                                GlyphChannel(color.mAlpha, layer.mColorMult.mAlpha, layer.mColorAdd.mAlpha));
            // Adding 128 centres the range: order 0 goes to bucket 128 and order 5 to 133. Orders
            // below -128 or above 127 share the end buckets, where they keep the order in which
            // they were queued.
            const long long order = static_cast<long long>(layer.mBaseOrder) + data->mOrder;
            gGlyphQueue.Add(static_cast<int>(std::clamp<long long>(order + 128, 0, kOrderBuckets - 1)), glyph);
            // One rectangle per glyph, not per character: a character present in two layers adds
            // two.
            if (areas != nullptr)
                areas->emplace_back(glyph.x, glyph.y, source->mWidth, source->mHeight);

            const long long advance = Scaled(layer, data->mWidth);
            const long long spacing =
                next == 0 ? 0 : Scaled(layer, static_cast<long long>(KerningOffset(data, next)) + layer.mSpacing);
            furthest = std::max(furthest, pen + advance + spacing);
        }
        pen = furthest;
    }
    if (width != nullptr)
        *width = ClampToInt(pen - x);

    const Color previousColor = g.GetColor();
    // Painting waits until the whole text is queued, so that a low-order layer, such as a shadow,
    // lies beneath the glyphs of neighbouring characters too.
    gGlyphQueue.ForEachInOrder([&g](const GlyphDraw& glyph) {
        const int previousMode = g.GetDrawMode();
        // A mode of -1 keeps the context's own. Restoring the mode after each glyph keeps one
        // layer's setting from reaching the next glyph that has -1.
        if (glyph.drawMode != -1)
            g.SetDrawMode(glyph.drawMode);
        g.SetColor(glyph.color);
        if (glyph.image != nullptr)
            g.DrawImage(*glyph.image, glyph.x, glyph.y, glyph.source);
        g.SetDrawMode(previousMode);
    });
    g.SetColor(previousColor);
    g.SetColorizeImages(colorized);
}

void ImageFont::DrawStringAndMeasure(Graphics& g, int x, int y, const std::string& text, const Color& color,
                                     const Rect& clip, std::vector<Rect>* areas, int* width)
{
    DrawStringAndMeasure(g, x, y, ByteCodes(text), color, clip, areas, width);
}

int ImageFont::KernedCharWidth(char c, char previous)
{
    return KernedCharWidth(ByteCode(c), ByteCode(previous));
}

int ImageFont::CharWidth(char c)
{
    return KernedCharWidth(c, '\0');
}

int ImageFont::StringWidth(const std::string& text)
{
    return StringWidth(ByteCodes(text));
}

void ImageFont::DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clip)
{
    DrawStringAndMeasure(g, x, y, text, color, clip, nullptr, nullptr);
}

// PointSize() gives the new size at once, but the ascent, height and other metrics keep their old
// values until the active layers are rebuilt.
void ImageFont::SetPointSize(int pointSize)
{
    mPointSize = pointSize;
    mActiveListValid = false;
}

int ImageFont::PointSize()
{
    return mPointSize;
}

void ImageFont::SetScale(double scale)
{
    mScale = scale;
    mActiveListValid = false;
}

int ImageFont::DefaultPointSize()
{
    return mFontData->mDefaultPointSize;
}

// Refusing a stored tag keeps each one single, so RemoveTag needs to erase just one entry. It also
// spares a rebuild when nothing changed.
bool ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag))
        return false;
    mTagVector.push_back(ToUpperW(WidenString(tag)));
    mActiveListValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    const auto it = std::find(mTagVector.begin(), mTagVector.end(), ToUpperW(WidenString(tag)));
    if (it == mTagVector.end())
        return false;
    mTagVector.erase(it);
    mActiveListValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag)
{
    return std::find(mTagVector.begin(), mTagVector.end(), ToUpperW(WidenString(tag))) != mTagVector.end();
}

std::wstring ImageFont::GetDefineText(const std::string& name)
{
    const DataElement* defined = mFontData->LookupDefine(WidenString(name));
    return defined == nullptr ? std::wstring() : DescParserW::ElementToText(*defined);
}

} // namespace Vorn
