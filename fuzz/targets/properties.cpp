// The properties file: its sets and properties read into a manager, which
// keeps a damaged file aside.
#include "vantr/PropertyManager.h"

#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vantr::properties::PropertyManager manager;
    manager.load(fuzzsupport::InputFile(data, size, "properties.dat"));
    return 0;
}
