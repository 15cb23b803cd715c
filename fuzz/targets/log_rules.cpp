// The log's rules file, applied to a table of its own and then asked.
#include "vantr/LogRules.h"

#include "support/FuzzInput.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vantr::LogRules rules;
    std::istringstream text{std::string(fuzzsupport::Text(data, size))};
    rules.read(text);
    for (int kind = 0; kind < 4; ++kind)
        rules.passes(kind, kind * 100, rules.find("game"));
    return 0;
}
