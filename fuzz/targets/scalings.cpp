// The presentations' scalings ("scalings.dat"), read as start-up reads them
// before the demo's static objects, whose junction points they scale: a
// damaged file is ignored whole.
#include "core/ObjsDataReader.h"

#include "support/FuzzDemoData.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzzsupport::UseCatalogueCopy();
    testsupport::write_file(root + "/objects/scalings.dat", std::string(reinterpret_cast<const char*>(data), size));
    vantr::game::core::ObjsDataReader reader;
    reader.read_scalings();
    reader.read_static_objs();
    return 0;
}
