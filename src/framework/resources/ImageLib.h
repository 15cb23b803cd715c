#pragma once

#include "framework/resources/ImageLibImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Image files to pixel records and back. Every file is read through the file
// layer (PakFileLayer.h), so packed files are found like loose ones; saved
// files are plain files. A missing file yields none quietly; a file that is
// there but cannot be decoded yields none and its reason is logged (channel
// "Vorn.ImageLib") and kept in LastError().
namespace Vorn::ImageLib {

// The colour (0xRRGGBB) given to a picture that has only an alpha image.
// The resource manager sets it around its own image loads.
extern uint32_t gAlphaOnlyColor;

// Decodes "name.tga", ".jpg", ".gif", ".png", ".j2k" or ".jp2" (the name's
// extension picks the reader; without one each is tried in that order). With
// `lookForAlphaImage` an alpha image "folder/_name", else "name_", lends its
// blue channel as alpha, or stands alone in gAlphaOnlyColor.
std::unique_ptr<Image> DecodeImageFile(std::string_view fileName, bool lookForAlphaImage);

// Write 8-bit RGBA PNG / baseline RGB JPEG (quality 80). The file is
// replaced in one step: a failure leaves any earlier file as it was.
bool SavePNG(std::string_view fileName, const Image& image);
bool SaveJPEG(std::string_view fileName, const Image& image);

// Loads and releases "j2k-codec.dll" (the built-in JPEG-2000 codec), without
// which ".j2k" and ".jp2" files yield none.
void LoadJpeg2000Library();
void FreeJpeg2000Library();

// The readers behind DecodeImageFile, each given the full file name.
std::unique_ptr<Image> ReadTgaFile(const std::string& fileName);
std::unique_ptr<Image> ReadJpegFile(const std::string& fileName);
std::unique_ptr<Image> ReadGifFile(const std::string& fileName);
std::unique_ptr<Image> ReadPngFile(const std::string& fileName);
std::unique_ptr<Image> ReadJpeg2000File(const std::string& fileName);

// What was wrong with a file in the calling thread's last DecodeImageFile,
// SavePNG or SaveJPEG, naming the file; empty when nothing was.
const std::string& LastError();

} // namespace Vorn::ImageLib
