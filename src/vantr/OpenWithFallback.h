#pragma once

#include "vantr/Paths.h"

namespace vantr {

class AbstractFile;

// Opens `file` at `name`. A file to read is looked for only in its own
// folder, or, when `name` has none, in the program's folder. A file to write
// goes to the first folder where it can be opened of: its own folder, the
// program's folder (where the user may write it: platform::ProgramFolderFiles),
// the user's folder of the program's files (platform::ProgramFolderFiles: a
// folder named after the program in the user's application-data folder
// until the program names its own), the temporary folder, the current folder. Before it is written,
// an existing file keeps its previous version under the name with ".prev"
// before the extension (x.log -> x.prev.log), unless it is open for writing
// (another copy of the program writes it); where the name cannot be opened,
// numbered names (x_1.log ... x_z.log, x_10.log ...) that no file holds yet
// are tried. False when `file` is already open or nothing opened.
bool open_with_fallback(AbstractFile& file, const char* name, int mode);

// How many numbered names are tried.
inline constexpr unsigned kNumberedNames = 101;
// The numbered name `counter` of base + extension in `folder` (x_1.log for
// 1); false when it does not fit.
bool numbered_name(PathBuffer& name, const PathBuffer& folder, StrRange base, StrRange extension, unsigned counter);

} // namespace vantr
