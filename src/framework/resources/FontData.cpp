/*
 * Fills the font data by one of two routes, both refused once mLoaded is set. Load hands a
 * descriptor file to the base class parser, whose commands build the layers; LoadGlyphStrip fills
 * a single layer directly from an image and a width file. Problems in descriptors go through
 * ReportError, which builds its text from the header and the command stored on the object.
 * Lifetime runs through AddRef and Release, with the count starting at 0.
 */
#include "framework/resources/FontData.h"

#include "framework/app/util/StringUtils.h"
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/FontAppHooks.h"
#include "framework/resources/PakFileLayer.h"
#include "framework/resources/SingleDataElementW.h"

#include <cctype>
#include <limits>
#include <optional>

namespace Vorn {

namespace {

constexpr size_t kMaxReportedText = 255;

// The whitespace-separated tokens of a width file: single characters (one
// byte each) and decimal integers.
class WidthFileReader
{
public:
    explicit WidthFileReader(std::string text) : mText(std::move(text)) {}

    // False at the end of the text.
    bool ReadChar(unsigned char& c)
    {
        SkipBlanks();
        if (mPosition >= mText.size())
            return false;
        // The cast keeps bytes above 127 positive, so they become codes 128 to 255 rather than
        // negative numbers.
        c = static_cast<unsigned char>(mText[mPosition++]);
        return true;
    }

    // An optional sign and at least one digit, within the 32-bit range.
    bool ReadInt(int& value)
    {
        SkipBlanks();
        bool negative = false;
        if (mPosition < mText.size() && (mText[mPosition] == '-' || mText[mPosition] == '+'))
            negative = mText[mPosition++] == '-';
        long long magnitude = 0;
        size_t digits = 0;
        for (; mPosition < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPosition])); ++mPosition)
        {
            magnitude = magnitude * 10 + (mText[mPosition] - '0');
            // Tested after every digit, so the long long cannot overflow however long the run of
            // digits is.
            if (magnitude > std::numeric_limits<int>::max())
                return false;
            ++digits;
        }
        value = static_cast<int>(negative ? -magnitude : magnitude);
        // With no digits, or only a sign, the value is set to 0 and the answer is false.
        return digits > 0;
    }

private:
    void SkipBlanks()
    {
        while (mPosition < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPosition])))
            ++mPosition;
    }

    std::string mText;
    size_t mPosition = 0;
};

// The whole file through the file layer; nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path)
{
    PakFile* file = PakOpen(path, "rt");
    if (file == nullptr)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t count = 0;
    while ((count = PakRead(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    PakClose(file);
    return text;
}

std::string NarrowCut(const std::wstring& text)
{
    std::string narrow = NarrowString(text);
    if (narrow.size() > kMaxReportedText)
        narrow.resize(kMaxReportedText);
    return narrow;
}

} // namespace

FontData::FontData()
{
    // Starts as the identity, so a code stays as it is until a command or the glyph strip remaps
    // it.
    for (size_t i = 0; i < mCharMap.size(); ++i)
        mCharMap[i] = static_cast<uint8_t>(i);
}

FontData::~FontData() = default;

void FontData::AddRef()
{
    ++mRefCount;
}

void FontData::Release()
{
    // A new object has a count of 0, so each user must call AddRef before its matching Release.
    // The object must not be touched after this call.
    if (--mRefCount <= 0)
        delete this;
}

AppImages& FontData::ImageSet() const
{
    return mApp != nullptr ? mApp->FontImageSet() : AppImages::Current();
}

bool FontData::Load(FontAppHooks* app, const std::string& path)
{
    if (mLoaded)
        return false;
    mApp = app;
    // ReportError adds the line and command only when this text is not empty, so an error raised
    // before any command shows just the header and message.
    mCurrentCmd.clear();
    mFontErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    mSourceFile = path;
    mLoaded = LoadDescFile(path);
    return true;
}

bool FontData::LoadGlyphStrip(MemoryImage* image, const std::string& path)
{
    if (mLoaded || image == nullptr)
        return false;
    auto created = std::make_unique<FontLayer>(this);
    FontLayer& layer = *created;
    mFontLayerList.push_back(std::move(created));
    mFontLayerMap[L""] = &layer;
    layer.mImage.SetOwnImage(image);
    layer.mHeight = image->GetHeight();
    layer.mAscent = image->GetHeight();

    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return false;
    mSourceFile = path;
    WidthFileReader reader(*text);
    int spaceWidth = 0;
    // The ascent from the file replaces the image height set above as a default.
    if (!reader.ReadInt(spaceWidth) || !reader.ReadInt(layer.mAscent))
        return false;
    layer.CharAt(' ').mWidth = spaceWidth;

    int x = 0;
    unsigned char c = 0;
    while (reader.ReadChar(c))
    {
        int width = 0;
        // A character without a usable width means a damaged file.
        if (!reader.ReadInt(width) || width < 0 || width > std::numeric_limits<int>::max() - x)
            return false;
        CharData& data = layer.CharAt(c);
        // Glyphs follow each other without gaps: widths 5 and 7 give rectangles at x 0 and 5, and
        // the next one starts at 12.
        data.mImageRect = Rect(x, 0, width, image->GetHeight());
        data.mWidth = width;
        x += width;
    }

    for (int upper = 'A'; upper <= 'Z'; ++upper)
    {
        // When just one case of a letter has a width, the other is mapped to it. With 'A' at 0 and
        // 'a' at 6, entry 65 becomes 97.
        const int lower = upper + 32;
        const int upperWidth = layer.CharAt(static_cast<uint16_t>(upper)).mWidth;
        const int lowerWidth = layer.CharAt(static_cast<uint16_t>(lower)).mWidth;
        if (upperWidth == 0 && lowerWidth != 0)
            mCharMap[static_cast<size_t>(upper)] = static_cast<uint8_t>(lower);
        else if (lowerWidth == 0 && upperWidth != 0)
            mCharMap[static_cast<size_t>(lower)] = static_cast<uint8_t>(upper);
    }
    mLoaded = true;
    return true;
}

bool FontData::ReportError(const std::wstring& message)
{
    DescParserW::ReportError(message);
    if (mApp == nullptr)
        return false;
    std::string text = mFontErrorHeader + NarrowCut(message);
    if (!mCurrentCmd.empty())
        text += " on Line " + std::to_string(mCurrentLineNum) + ":\r\n\r\n" + NarrowCut(mCurrentCmd);
    mApp->ErrorMessageBox(text);
    // The constant false lets callers return this call directly to signal failure.
    return false;
}

FontLayer* FontData::GetLayerParam(const DataElement& parameter)
{
    if (parameter.IsList())
        return nullptr;
    // The cast relies on the list test above. Upper case matches the keys under which the commands
    // store layers.
    const auto it = mFontLayerMap.find(ToUpperW(static_cast<const SingleDataElementW&>(parameter).mText));
    if (it == mFontLayerMap.end())
    {
        ReportError(L"Undefined Layer");
        return nullptr;
    }
    return it->second;
}

} // namespace Vorn
