// Resource manifests: groups, defaults and the image, sound and font
// entries with their attributes, read into the manager's tables.
#include "framework/resources/ResourceManager.h"

#include "support/FuzzInput.h"
#include "support/NoAppHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::NoAppHooks app;  // reading a manifest asks it for nothing
    Vorn::ResourceManager manager(app);
    manager.ReadManifest(fuzzsupport::InputFile(data, size, "resources.xml"));
    return 0;
}
