/*
 * Picks a reader by file extension and merges a picture with its separate alpha image.
 * DecodeImageFile clears the last error, decodes the colour file, then looks for the alpha file if
 * asked. Either one alone is enough for a result.
 */
#include "framework/resources/ImageLib.h"

#include "framework/resources/ImageLibReport.h"
#include "framework/resources/PakPath.h"

#include <cstddef>

namespace Vorn::ImageLib {

uint32_t gAlphaOnlyColor = 0xFFFFFF;

namespace {

struct Reader
{
    const char* extension;
    std::unique_ptr<Image> (*read)(const std::string& fileName);
};

// In the order they are tried for a name without an extension.
constexpr Reader kReaders[] = {
    {".tga", &ReadTgaFile}, {".jpg", &ReadJpegFile},      {".gif", &ReadGifFile},
    {".png", &ReadPngFile}, {".j2k", &ReadJpeg2000File}, {".jp2", &ReadJpeg2000File},
};

// One past the last separator ('\' or '/'), or 0.
size_t NameStart(std::string_view fileName)
{
    const size_t separator = fileName.find_last_of("\\/");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

std::unique_ptr<Image> DecodeOneFile(std::string_view fileName)
{
    std::string_view extension;
    std::string_view base = fileName;
    const size_t dot = fileName.rfind('.');
    // A dot in a folder name is no extension: "a.b/pic" has none.
    if (dot != std::string_view::npos && dot >= NameStart(fileName)) {
        extension = fileName.substr(dot);
        base = fileName.substr(0, dot);
    }
    for (const Reader& reader : kReaders) {
        // An extension that matches no reader ends in null.
        if (!extension.empty() && UpperCaseCopy(extension) != UpperCaseCopy(reader.extension))
            continue;
        // The table's spelling replaces the given one, so "pic.PNG" is opened as "pic.png".
        if (auto image = reader.read(std::string(base) + reader.extension))
            return image;
    }
    return nullptr;
}

// For "img/a" this tries "img/_a", then "img/a_".
std::unique_ptr<Image> DecodeAlphaImage(std::string_view fileName)
{
    const size_t nameStart = NameStart(fileName);
    std::string prefixed(fileName.substr(0, nameStart));
    prefixed += '_';
    prefixed += fileName.substr(nameStart);
    if (auto alpha = DecodeOneFile(prefixed))
        return alpha;
    return DecodeOneFile(std::string(fileName) + "_");
}

} // namespace

std::unique_ptr<Image> DecodeImageFile(std::string_view fileName, bool lookForAlphaImage)
{
    ClearLastError();
    auto color = DecodeOneFile(fileName);
    if (!lookForAlphaImage)
        return color;
    auto alpha = DecodeAlphaImage(fileName);
    if (!alpha)
        return color;
    const size_t count = static_cast<size_t>(alpha->mWidth) * static_cast<size_t>(alpha->mHeight);
    if (!color) {
        // With the default colour, a pixel whose blue is 0x80 becomes 0x80FFFFFF.
        for (size_t i = 0; i < count; ++i)
            alpha->mBits[i] = (alpha->mBits[i] & 0xFF) << 24 | (gAlphaOnlyColor & 0xFFFFFF);
        return alpha;
    }
    // An alpha image of another size is ignored. Otherwise it replaces the colour picture's own
    // alpha: blue 0x40 over 0xFF112233 gives 0x40112233.
    if (color->mWidth == alpha->mWidth && color->mHeight == alpha->mHeight) {
        for (size_t i = 0; i < count; ++i)
            color->mBits[i] = (alpha->mBits[i] & 0xFF) << 24 | (color->mBits[i] & 0xFFFFFF);
    }
    return color;
}

} // namespace Vorn::ImageLib
