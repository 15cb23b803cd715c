/*
 * Offers the adapter query through the library loader by name.
 */
#include "platform/display/AdapterQueryModule.h"

#include "platform/display/AdapterQuery.h"
#include "platform/system/LibraryLoader.h"

namespace platform {

namespace {

std::shared_ptr<AdapterQuery> create_adapter_query(uint32_t sdk_version)
{
    if (sdk_version != AdapterQuery::kSdkVersion)
        return nullptr;
    return std::make_shared<AdapterQuery>();
}

} // namespace

void register_adapter_query_module()
{
    // The typed pointer lets the compiler check the signature before the cast hides it.
    const CreateAdapterQueryEntry create = &create_adapter_query;
    register_builtin_module("d3d8.dll", {{"Direct3DCreate8", reinterpret_cast<ProcAddress>(create)}});
}

} // namespace platform
