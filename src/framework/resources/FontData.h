#pragma once

#include "framework/graphics/SharedImageHandle.h"
#include "framework/resources/DescParserW.h"
#include "framework/resources/FontLayer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {

class AppImages;
class FontAppHooks;
class MemoryImage;

// What a font descriptor file describes: named layers of glyph images with
// per-character rectangles, offsets, widths, kerning and orders, a character
// map and a default point size. Shared by every image font made from it and
// counted; it deletes itself when the last user lets go. Complete after
// loading and not changed afterwards.
class FontData : public DescParserW
{
public:
    FontData();
    ~FontData() override;

    void AddRef();
    // Deletes the data when the last user lets go.
    void Release();

    // Reads a font descriptor file; whether it loaded is mLoaded. False only
    // when the data was loaded already.
    bool Load(FontAppHooks* app, const std::string& path);
    // A one-layer font from a strip of glyphs side by side in `image` (not
    // owned) and a text file of the space width, the ascent and pairs of a
    // character and its width. False when the data was loaded already, the
    // file cannot be opened or is damaged.
    bool LoadGlyphStrip(MemoryImage* image, const std::string& path);

    // Shows the message with the error header, the line and the command in
    // the application's error box; false.
    bool ReportError(const std::wstring& message) override;
    bool ExecuteCommand(ListDataElement& command) override;
    // The layer a parameter names as written; a list names none.
    FontLayer* GetLayerParam(const DataElement& parameter);

    // The application's image tables, or the current ones without an
    // application.
    AppImages& ImageSet() const;

    bool mLoaded = false;
    int mRefCount = 0;
    FontAppHooks* mApp = nullptr; // not owned
    int mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap{}; // replaces every code below 256
    std::map<std::string, SharedImageHandle> mImageMap; // by resolved path
    std::vector<std::unique_ptr<FontLayer>> mFontLayerList; // in creation order
    std::map<std::wstring, FontLayer*> mFontLayerMap; // by upper-case name
    std::string mSourceFile;
    std::string mFontErrorHeader;
};

} // namespace Vorn
