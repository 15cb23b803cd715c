#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace Vorn::ImageLib {

// The JPEG library's standard error manager, reporting against one file: an
// error is reported as the file's failure and long-jumps to `jump`, which
// the reader or writer has set; warnings are logged.
struct JpegErrorManager
{
    jpeg_error_mgr base;  // first: all the library sees
    std::jmp_buf jump;
    const std::string* fileName;

    // Sets up the manager for `fileName`; the result goes into the
    // compressor's or decompressor's err.
    jpeg_error_mgr* Use(const std::string& fileName);
};

} // namespace Vorn::ImageLib
