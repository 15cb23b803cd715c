/*
 * Routes libjpeg's errors and warnings into the image library's reports for one file.
 */
#include "framework/resources/JpegErrorManager.h"

#include "framework/resources/ImageLibReport.h"

namespace Vorn::ImageLib {

namespace {

JpegErrorManager& ManagerOf(j_common_ptr info)
{
    // Valid because err points at base, the struct's first member.
    return *reinterpret_cast<JpegErrorManager*>(info->err);
}

void ExitWithError(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    ReportFailure(*ManagerOf(info).fileName, std::string("JPEG error: ") + text);
    // libjpeg requires that error_exit never return; the function that called setjmp must still be
    // active.
    std::longjmp(ManagerOf(info).jump, 1);
}

void OutputMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    ReportWarning(*ManagerOf(info).fileName, std::string("JPEG warning: ") + text);
}

} // namespace

jpeg_error_mgr* JpegErrorManager::Use(const std::string& name)
{
    // Only the address is kept, so the string must outlive the manager's use.
    fileName = &name;
    jpeg_std_error(&base);
    base.error_exit = &ExitWithError;
    base.output_message = &OutputMessage;
    return &base;
}

} // namespace Vorn::ImageLib
