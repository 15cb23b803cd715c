#pragma once

namespace Vorn {

// Makes the JPEG-2000 codec library "j2k-codec.dll" (J2kCodecApi.h, decoding
// through J2kDecoder) loadable by name through the library loader.
void RegisterJ2kCodecModule();

} // namespace Vorn
