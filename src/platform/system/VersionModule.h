#pragma once

namespace platform {

class LibraryModule;

// The version library: "version.dll" with GetFileVersionInfoSizeA,
// GetFileVersionInfoA and VerQueryValueA. Only the program's built-in
// modules have a version block (their product version, under the
// sub-block "\StringFileInfo\040904B0\ProductVersion"); every other file
// has none. Registers the module on first use and opens it.
LibraryModule* load_version_library();

} // namespace platform
