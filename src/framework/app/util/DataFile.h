#pragma once

#include <functional>
#include <memory>
#include <streambuf>
#include <string>

namespace Vorn {

// Every data file the framework reads (XML documents and the like) is opened
// here, so that a later layer can serve the same paths from an archive. The
// buffer delivers the file's bytes untranslated; null when the file cannot
// be opened.
std::unique_ptr<std::streambuf> OpenDataFile(const std::string& path);

// Replaces the opener and returns the previous one; an empty function
// restores the plain-file opener. Installed once during initialisation,
// before other threads read files.
using DataFileOpener = std::function<std::unique_ptr<std::streambuf>(const std::string& path)>;
DataFileOpener SetDataFileOpener(DataFileOpener opener);

} // namespace Vorn
