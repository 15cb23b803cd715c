#pragma once

#include "framework/graphics/Font.h"

#include <memory>
#include <string>

namespace platform {
class FontFace;
}

namespace Vorn {

// A font of an installed face, chosen by face name and point size, for
// utility text: the widgets' default fonts, tooltips, the developer overlays
// and "!sys:" fonts of the resource manifest. A face the machine lacks gives
// its default face. Narrow text is windows-1251.
//
// Wide text is measured and drawn into any image, with the baseline at y and
// in the colour with its alpha. Narrow text keeps the display-surface
// behaviour: it is drawn opaque (alpha unused) only into display images, with
// its cell's top at y + 1 - ascent, and leaves any other image unchanged.
class SysFont : public Font
{
public:
    // Character sets callers name; the text is windows-1251 whichever is given.
    static constexpr int ANSI_CHARSET = 0;
    static constexpr int DEFAULT_CHARSET = 1;
    static constexpr int kDefaultDotsPerInch = 96;

    // At a fixed 96 dots per inch.
    SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool underline);
    // At the application screen's dots per inch. A point size or dots per inch
    // below 1, or an em height beyond what faces open at, gives a font with
    // no face: metrics and widths 0, nothing drawn.
    SysFont(int screenDotsPerInch, const std::string& face, int pointSize, int charSet, bool bold, bool italic,
            bool underline);
    // Opens its own face with the same description; takes the height and
    // ascent, not the padding or line-spacing offset.
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    std::unique_ptr<Font> Clone() const override;

    int StringWidth(const std::wstring& text) override;
    void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clip) override;

    virtual int StringWidth(const std::string& text);
    virtual void DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clip);

private:
    void OpenFace();
    // Draws with the baseline at (left, baseline) in image pixels, within the
    // clip rectangle and the image.
    void DrawGlyphs(Graphics& g, int left, int baseline, const std::wstring& text, const Color& color,
                  const Rect& clip, int mode);

    std::string mFaceName;
    int mPixelSize; // the em height asked of the face
    bool mBold;
    bool mItalic;
    bool mUnderline;
    std::unique_ptr<platform::FontFace> mFace; // null when none could be opened
};

} // namespace Vorn
