#pragma once

#include "lumora/DamagedFile.h"

#include <string>

namespace vantr::lumora {

// Keeps the configuration file `path`, found damaged (`fault`, or values of
// the wrong type where it is empty), as ".bad" beside it before it is
// written again, and logs it naming the file, the fault and the copy. Gives
// the file of the kind `kind` as the player is told of it.
DamagedFile keep_damaged_config(const std::string& path, const std::string& fault, const char* kind);

} // namespace vantr::lumora
