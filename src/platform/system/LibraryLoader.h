#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Libraries of the original platform are built into this program: the
// display, sound, music and image stand-ins register themselves here as
// modules with named entry points. Nothing from outside is ever loaded; a
// name that no built-in module answers is a missing library.

class LibraryModule;  // an open module; valid until the program ends

// Any entry point; callers cast it to the function type they expect.
using ProcAddress = void (*)();
using EntryPoints = std::vector<std::pair<std::string, ProcAddress>>;

// Opens a built-in module by file name: letter case and any folder in front
// (".\bass.dll", "C:/x/DSOUND.DLL") are ignored, and a name without an
// extension gets ".dll". Null when no visible module has the name.
LibraryModule* load_library(std::string_view name);
// Closes an open of the module. Built-in modules are never unloaded, so the
// handle stays usable.
void free_library(LibraryModule* module);
// The entry point of that exact name, or null when the module has none or
// it is hidden.
ProcAddress get_proc_address(LibraryModule* module, std::string_view name);

// Registers (or replaces) a built-in module and its entry points; a module
// with a product version answers it through the version library
// (VersionModule).
void register_builtin_module(std::string_view name, EntryPoints entries, std::string product_version = {});
// The path a built-in module answers for its file: its name in the
// program's folder; empty for no module.
std::string module_file_name(LibraryModule* module);
// The product version of the built-in module whose file name ends `path`
// (letter case and folders aside); empty when no module of that name is
// registered or it has no version.
std::string builtin_module_version(std::string_view path);
// Removes a module from the table: later loads fail. Handles already given
// out stay valid but answer no entry points.
void unregister_builtin_module(std::string_view name);

// Tests take modules and entry points away to reach the "missing" paths.
void set_module_hidden(std::string_view name, bool hidden);
void set_entry_point_hidden(std::string_view module, std::string_view entry, bool hidden);

} // namespace platform
