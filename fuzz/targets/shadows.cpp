// The shadows' list ("shadows/shadows.xml" of the objects' images), read as
// start-up reads it: a file that does not load is refused with a message,
// and every shadow read then places itself under an object as the level's
// renderer places it, by its junction point.
#include "core/ObjsDataReader.h"
#include "logic/ObjsDataManager.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzzsupport::UseCatalogueCopy();
    testsupport::write_file(root + "/images/shadows/shadows.xml", std::string(reinterpret_cast<const char*>(data), size));
    vantr::game::core::ObjsDataReader reader;
    if (!fuzzsupport::ReadOrRefuse([&] { reader.read_shadows(); }))
        return 0;
    const vantr::game::logic::ObjsDataManager catalogue = reader.data();
    for (const auto& shadow : catalogue.shadows_data()) {
        if (!catalogue.shadow_exists(shadow->file_name) || !catalogue.shadow_data(shadow->file_name))
            std::abort();
    }
    return 0;
}
