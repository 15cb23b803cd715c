#include "framework/resources/ImageFileReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

// Rows are stored as bytes B, G, R, A straight into the 32-bit pixels.
static_assert(std::endian::native == std::endian::little);

void OnError(png_structp png, png_const_charp message)
{
    ReportFailure(*static_cast<const std::string*>(png_get_error_ptr(png)), std::string("PNG error: ") + message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message)
{
    ReportWarning(*static_cast<const std::string*>(png_get_error_ptr(png)), std::string("PNG warning: ") + message);
}

void ReadData(png_structp png, png_bytep data, size_t length)
{
    if (static_cast<ImageFileReader*>(png_get_io_ptr(png))->Read(data, length) != length)
        png_error(png, "Read Error");
}

// Owns the read context and its information record.
struct ReadContext
{
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~ReadContext() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Every library call of one read. What it fills lives in the caller, so
// that the long jump out of a library error skips no destructor.
bool Decode(ReadContext& context, const std::string& fileName, Image& image, std::vector<png_bytep>& rows)
{
    png_structp png = context.png;
    png_infop info = context.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, transparency chunk to alpha
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque when there is no alpha
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "rows do not come out as 32-bit pixels");
    if (!image.Allocate(width, height)) {
        ReportFailure(fileName, "PNG size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is too large");
        return false;
    }
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&image.mBits[static_cast<size_t>(y) * width]);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::unique_ptr<Image> ReadPngFile(const std::string& fileName)
{
    ImageFileReader file(fileName);
    if (!file.Open())
        return nullptr;
    ReadContext context;
    context.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&fileName), &OnError,
                                         &OnWarning);
    if (context.png)
        context.info = png_create_info_struct(context.png);
    if (!context.info) {
        ReportFailure(fileName, "no PNG reader could be made");
        return nullptr;
    }
    png_set_read_fn(context.png, &file, &ReadData);
    auto image = std::make_unique<Image>();
    std::vector<png_bytep> rows;
    if (!Decode(context, fileName, *image, rows))
        return nullptr;
    return image;
}

} // namespace Vorn::ImageLib
