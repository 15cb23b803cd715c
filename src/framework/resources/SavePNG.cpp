/*
 * Encodes a picture of 8-bit BGRA pixels as PNG into a string in memory and writes the file only
 * after the encoding has succeeded, so a failed encoding touches no file. SavePNG owns the write
 * context, the output string and the row table; Encode borrows them and returns false when libpng
 * jumps out on an error. Failures are reported under the file name, which the callbacks receive as
 * libpng's error pointer.
 */
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"
#include "platform/files/FileSystem.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

// Rows are handed over as the pixels' bytes B, G, R, A.
static_assert(std::endian::native == std::endian::little);

void OnError(png_structp png, png_const_charp message)
{
    ReportFailure(*static_cast<const std::string*>(png_get_error_ptr(png)), std::string("PNG error: ") + message);
    // libpng requires that an error callback does not return. The temporary strings of the report
    // are already destroyed here, so the jump skips no destructor of this function.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message)
{
    ReportWarning(*static_cast<const std::string*>(png_get_error_ptr(png)), std::string("PNG warning: ") + message);
}

// Turns a failed allocation into a result, so that WriteData calls png_error after the catch block
// has ended and the exception does not cross libpng's C frames.
bool Append(std::string& out, png_bytep data, size_t length)
{
    try {
        out.append(reinterpret_cast<const char*>(data), length);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteData(png_structp png, png_bytep data, size_t length)
{
    if (!Append(*static_cast<std::string*>(png_get_io_ptr(png)), data, length))
        png_error(png, "out of memory");
}

// The output is a string, so there is nothing to flush. A null callback would make libpng use its
// default, which takes the io pointer for a FILE.
void Flush(png_structp) {}

// Owns the write context and its information record.
struct WriteContext
{
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~WriteContext() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Every library call of one write; see Decode in ReadPngFile.cpp.
bool Encode(WriteContext& context, const Image& image, std::vector<png_bytep>& rows)
{
    png_structp png = context.png;
    png_infop info = context.info;
    // An error in a later call lands here a second time with a nonzero value. The row table
    // belongs to the caller, so its destructor still runs normally.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_color_8 significant{};
    significant.red = significant.green = significant.blue = significant.alpha = 8;
    png_set_sBIT(png, info, &significant);
    png_set_bgr(png);
    png_set_IHDR(png, info, image.mWidth, image.mHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows.resize(static_cast<size_t>(image.mHeight));
    for (int y = 0; y < image.mHeight; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&image.mBits[static_cast<size_t>(y) * image.mWidth]);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

bool SavePNG(std::string_view fileName, const Image& image)
{
    ClearLastError();
    const std::string name(fileName);
    if (image.mWidth <= 0 || image.mHeight <= 0 || !image.mBits) {
        ReportFailure(name, "cannot save a picture without pixels");
        return false;
    }
    WriteContext context;
    // The callbacks keep using the address of the name, so it is declared before the context and
    // outlives it.
    context.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&name), &OnError,
                                          &OnWarning);
    if (context.png)
        context.info = png_create_info_struct(context.png);
    if (!context.info) {
        ReportFailure(name, "no PNG writer could be made");
        return false;
    }
    std::string bytes;
    png_set_write_fn(context.png, &bytes, &WriteData, &Flush);
    std::vector<png_bytep> rows;
    if (!Encode(context, image, rows))
        return false;
    if (!platform::write_file_atomic(name, bytes)) {
        ReportFailure(name, std::string("cannot be written: ") + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace Vorn::ImageLib
