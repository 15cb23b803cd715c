// The JPEG reader of the image library.
#include "framework/resources/ImageLib.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vorn::ImageLib::ReadJpegFile(fuzzsupport::InputFile(data, size, "input.jpeg"));
    return 0;
}
