// The properties file: its sets and properties read into a manager, which
// keeps a damaged file aside; what was read is written back as the game
// writes it on leaving and must read again as the same sets and values.
#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"

#include "support/FuzzInput.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Each set's properties by name, as text.
std::map<std::string, std::map<std::string, std::string>> contents(const vantr::properties::PropertyManager& manager)
{
    std::map<std::string, std::map<std::string, std::string>> sets;
    for (const auto& [name, set] : manager.sets()) {
        auto& values = sets[name];
        for (const vantr::properties::Property* property : set->properties())
            values[property->name()] = property->value();
    }
    return sets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vantr::properties::PropertyManager manager;
    manager.load(fuzzsupport::InputFile(data, size, "properties.dat"));
    const uint8_t none = 0;
    const std::string written = fuzzsupport::InputFile(&none, 0, "written.dat");
    manager.save(written);
    vantr::properties::PropertyManager again;
    again.load(written);
    if (contents(again) != contents(manager))
        std::abort();
    return 0;
}
