// A level's description ("<level>.xml": play parameters, windows, planes,
// persons and dynamic objects), the input beside the demo hall's places,
// with the demo's catalogue: the level started as a new game starts it and
// then run a few updates. A description that does not load is refused with
// a message naming the file, or as a kind of part the game does not
// implement.
#include "core/ObjsDataReader.h"
#include "logic/TestGameCreator.h"
#include "logic/Game.h"
#include "vantr/Exception.h"
#include "lumora/XmlAttributesReader.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool places = [] {
        fuzzsupport::UseDemoSkins();
        fuzzsupport::UseDemoCatalogue();
        const std::string hall = testsupport::read_file(fuzzsupport::SourceFile("fuzz/corpus/level_data/hall"));
        fuzzsupport::InputFile(reinterpret_cast<const uint8_t*>(hall.data()), hall.size(), "level.dat");
        return true;
    }();
    static_cast<void>(places);
    const std::string file = fuzzsupport::InputFile(data, size, "level.xml");
    vantr::game::core::ObjsDataReader reader;
    reader.read_all();
    reader.read_level_objs(fuzzsupport::SourceFile("data/logic/levels/hall"));
    logic_test::TestGameCreator creator;
    creator.catalogue = std::make_shared<vantr::game::logic::ObjsDataManager>(reader.data());
    creator.level = file.substr(0, file.size() - 4);
    creator.dyn_obj_data = [&reader](const std::string& xml_file, const std::string& path) {
        vantr::lumora::XmlAttributesReader xml;
        if (!xml.load(xml_file))
            return std::string();
        return reader.read_dynamic_obj(xml, path);
    };
    vantr::game::logic::Game game{[] { return 1u; }};
    try {
        game.init(creator, nullptr);
    } catch (const vantr::Exception& unimplemented) {
        // A person's list of a kind the game has no reader for.
        if (std::string(unimplemented.what()) != "NOT IMPLEMENTED")
            std::abort();
        return 0;
    } catch (const std::exception& refusal) {
        if (std::string(refusal.what()).find(creator.level) == std::string::npos)
            std::abort();
        return 0;
    }
    for (int update = 0; update < 10; ++update)
        game.update(0.1f);
    return 0;
}
