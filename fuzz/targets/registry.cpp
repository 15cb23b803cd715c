// The registry file: sections, typed values and their escapes; what was
// read is written out again and must read back to the same text.
#include "platform/system/RegistryNode.h"
#include "platform/system/RegistryText.h"

#include "support/FuzzInput.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::RegistryNode root;
    if (!platform::RegistryText::parse(fuzzsupport::Text(data, size), root).empty())
        return 0;
    const std::string written = platform::RegistryText::format(root);
    platform::RegistryNode again;
    const std::string error = platform::RegistryText::parse(written, again);
    if (!error.empty() || platform::RegistryText::format(again) != written) {
        std::fprintf(stderr, "registry text does not read back: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
