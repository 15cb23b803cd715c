#pragma once

#include <string_view>

// How the image readers and writers report what is wrong with a file.
namespace Vorn::ImageLib {

// Empties LastError() for a new decode or save.
void ClearLastError();
// Logs "\"file\": what" as an error and keeps it as LastError().
void ReportFailure(std::string_view file, std::string_view what);
// Logs "\"file\": what" as a warning; the file is still used.
void ReportWarning(std::string_view file, std::string_view what);

} // namespace Vorn::ImageLib
