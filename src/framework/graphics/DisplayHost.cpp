/*
 * Stands between the display layer and the application. The constructor registers the display
 * modules and then loads ddraw.dll, which the destructor releases if it was loaded. The hooks do
 * nothing unless a derived class overrides them, and registry writes go below HKEY_CURRENT_USER
 * once mRegKey is filled in.
 */
#include "framework/graphics/DisplayHost.h"

#include "framework/graphics/AppImages.h"
#include "platform/display/AdapterQueryModule.h"
#include "platform/display/DisplayModule.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/RegistryNode.h"
#include "platform/system/SystemErrors.h"

namespace Vorn {

DisplayHost::DisplayHost(AppImages* images) : mImages(images ? images : &AppImages::Current())
{
    platform::register_display_module();
    platform::register_adapter_query_module();
    mDDrawLibrary = platform::load_library("ddraw.dll");
}

DisplayHost::~DisplayHost()
{
    if (mDDrawLibrary)
        platform::free_library(mDDrawLibrary);
}

void DisplayHost::FirstHardwareTestHook() {}

void DisplayHost::SyncDemoString(std::string&) {}

void DisplayHost::SyncDemoBool(bool&) {}

bool DisplayHost::RegistryWriteString(const std::string& valuePath, const std::string& text)
{
    if (mRegKey.empty())
        return false;
    // The last backslash parts the subkey from the value name: "A\B\C" gives subkey "A\B" and name
    // "C". Without a backslash the whole path is the name, stored directly under the application's
    // key.
    const size_t slash = valuePath.rfind('\\');
    const std::string subKey = slash == std::string::npos ? std::string() : valuePath.substr(0, slash);
    const std::string name = slash == std::string::npos ? valuePath : valuePath.substr(slash + 1);
    std::string path = "SOFTWARE\\" + mRegKey;
    if (!subKey.empty())
        path += "\\" + subKey;
    platform::RegistryKey key;
    if (key.create(platform::HKEY_CURRENT_USER, path, platform::KEY_ALL_ACCESS) != platform::ERROR_SUCCESS)
        return false;
    // Stored with its terminating zero, as string values are.
    return key.set_value(name, platform::REG_SZ, text.c_str(), static_cast<uint32_t>(text.size() + 1)) ==
           platform::ERROR_SUCCESS;
}

} // namespace Vorn
