#pragma once

namespace Vorn {

// Makes every data file the framework opens (framework/app/DataFile.h) and
// every plain file the object streams read go through the file layer, so
// that packed paths are read out of the mounted archives and the rest from
// loose files. Idempotent.
void InstallPakDataFileOpener();

} // namespace Vorn
