// The PNG reader of the image library.
#include "framework/resources/ImageLib.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vorn::ImageLib::ReadPngFile(fuzzsupport::InputFile(data, size, "input.png"));
    return 0;
}
