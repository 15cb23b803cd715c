// The JPEG-2000 reader of the image library, code streams and JP2 files,
// through the codec module.
#include "framework/resources/ImageLib.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = (Vorn::ImageLib::LoadJpeg2000Library(), true);
    (void)loaded;
    Vorn::ImageLib::ReadJpeg2000File(fuzzsupport::InputFile(data, size, "input.jp2"));
    return 0;
}
