// The player's configuration, "config_user.cfg.xml", as the application
// reads it at its start: loaded, its values read, and written back at once.
// What is written back must read as part of what was held (a name the file
// cannot hold is left out), or the next start would meet a configuration
// the player never had.
#include "support/FuzzInput.h"
#include "lumora/ConfigDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vantr::lumora::ConfigDocument& config = vantr::lumora::user_config();
    if (!config.load(fuzzsupport::InputFile(data, size, "config_user.cfg.xml")))
        return 0;
    config.load_values();
    const std::string written = fuzzsupport::InputFile(nullptr, 0, "written.cfg.xml");
    if (!config.save(written))
        return 0;
    vantr::lumora::ConfigDocument again;
    if (!again.load(written))
        std::abort();
    for (const auto& [name, section] : again.sections()) {
        const auto held = config.sections().find(name);
        if (held == config.sections().end())
            std::abort();
        for (const auto& entry : section)
            if (std::find(held->second.begin(), held->second.end(), entry) == held->second.end())
                std::abort();
    }
    return 0;
}
