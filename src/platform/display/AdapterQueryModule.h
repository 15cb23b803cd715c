#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class AdapterQuery;

// The entry point "Direct3DCreate8" of the built-in library "d3d8.dll" has
// this type (cast back from the loader's ProcAddress): an adapter query for
// AdapterQuery::kSdkVersion, null for any other version.
using CreateAdapterQueryEntry = std::shared_ptr<AdapterQuery> (*)(uint32_t sdk_version);

// Makes "d3d8.dll" loadable by name through the library loader.
void register_adapter_query_module();

} // namespace platform
