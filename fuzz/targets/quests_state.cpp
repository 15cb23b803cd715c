// The quests' state as an object stream holds it. Whatever is read must
// write again and answer the quests' queries.
#include "core/QuestMap.h"
#include "core/QuestsEvents.h"
#include "core/QuestsState.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size));
    vantr::io::IStream stream(&input);
    stream.exceptions(0);
    vantr::lumora::quests::QuestMap map;
    vantr::lumora::quests::read_quests_state(stream, map);
    vantr::lumora::quests::QuestsEvents events;
    map.update(events);
    map.all_locations_open();
    std::stringbuf output;
    vantr::io::OStream out(&output);
    vantr::lumora::quests::write_quests_state(out, map);
    std::ostringstream text;
    map.write(text, true);
    return 0;
}
