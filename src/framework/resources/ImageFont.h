#pragma once

#include "framework/graphics/Font.h"
#include "framework/resources/ActiveFontLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class FontAppHooks;
class FontData;
class FontLayer;
class MemoryImage;
class Rect;

// The layered bitmap font: for each character every layer of the font data
// that applies at the current point size and tags contributes one glyph,
// coloured from the drawing colour by the layer's multiplier and addend and
// ordered by the layer's and the character's orders. Layers whose size
// differs from the font's are drawn from glyph images rescaled once per
// change of size, scale or tags.
class ImageFont : public Font
{
public:
    // From a font descriptor file; mFontData->mLoaded tells whether it loaded.
    ImageFont(FontAppHooks* app, const std::string& descriptorPath);
    // From a strip of glyphs (not owned) and its width file.
    ImageFont(MemoryImage* image, const std::string& widthFilePath);
    // Shares the font data; has its own size, scale, tags and active layers.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t c) override;
    int KernedCharWidth(wchar_t c, wchar_t previous) override;
    void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clip) override;
    std::unique_ptr<Font> Clone() const override;

    virtual void BuildActiveLayers();
    // Draws the text with its baseline at y. `areas` receives each glyph's
    // rectangle, `width` the advance of the whole text. The clip argument is
    // not used: the context's own clip rectangle limits the glyphs.
    virtual void DrawStringAndMeasure(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                                      const Rect& clip, std::vector<Rect>* areas, int* width);
    // The narrow family: each byte is a code 0 to 255, every one of them
    // goes through the character map.
    virtual void DrawStringAndMeasure(Graphics& g, int x, int y, const std::string& text, const Color& color,
                                      const Rect& clip, std::vector<Rect>* areas, int* width);
    virtual int CharWidth(char c);
    virtual int KernedCharWidth(char c, char previous);
    virtual int StringWidth(const std::string& text);
    virtual void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clip);

    // Size, scale and tags take effect at the next measuring or drawing.
    virtual void SetPointSize(int pointSize);
    virtual int PointSize();
    virtual void SetScale(double scale);
    virtual int DefaultPointSize();
    // Tags compare without case; false when the tag is stored already.
    virtual bool AddTag(const std::string& tag);
    // False when the tag is not stored.
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    // The font data's definition of the name as text; "" when undefined.
    virtual std::wstring GetDefineText(const std::string& name);
    virtual void EnsureActiveLayers();

    FontData* mFontData; // shared and counted
    int mPointSize = 0;
    std::vector<std::wstring> mTagVector; // upper case
    bool mActiveListValid = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> mActiveLayerList;
    double mScale = 1.0;

private:
    // A layer quantity at the font's size and scale, cut toward zero.
    int Scaled(const FontLayer& layer, long long value) const;
    bool LayerApplies(const FontLayer& layer) const;
    void PrepareRescaled(ActiveFontLayer& active, const FontLayer& layer);
    void PrepareShared(ActiveFontLayer& active, const FontLayer& layer);
    // Codes below 256 go through the character map.
    uint32_t MapChar(uint32_t code) const;
};

} // namespace Vorn
