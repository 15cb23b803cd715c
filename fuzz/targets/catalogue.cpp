// The object catalogue's files ("Static.xml", "Animated.xml", "Compound.xml"
// and a level's "_objs.xml"), the input standing for each of them, read as
// start-up and a level's loading read them: a file that does not load is
// refused with a message, and every record read then answers the queries
// the level's filling and drawing make of it.
#include "core/ObjsDataReader.h"
#include "logic/KeysHolder.h"
#include "logic/ObjsDataManager.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"
#include "support/TempDir.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& root = fuzzsupport::UseCatalogueCopy();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* file : {"Static.xml", "Animated.xml", "Compound.xml", "level_objs.xml"})
        testsupport::write_file(root + "/objects/" + file, text);
    vantr::game::core::ObjsDataReader reader;
    if (!fuzzsupport::ReadOrRefuse([&] { reader.read_all(); }))
        return 0;
    reader.read_level_objs(root + "/objects/level");
    const vantr::game::logic::ObjsDataManager catalogue = reader.data();
    for (const auto& [name, record] : catalogue.data()->objs) {
        catalogue.presentation_data_of(record);
        catalogue.record_title_key(*record);
        vantr::game::logic::presentation_name_by_type(*record);
        record->presentation_names();
        record->contain_keys(catalogue, vantr::game::logic::KeysHolder());
    }
    catalogue.objs_data_with_keys(vantr::game::logic::KeysHolder(), true, true);
    return 0;
}
