// The quests file ("dialogs.xml" of the levels folder) as the campaign
// manager reads it, with the demo's texts: a file that does not read leaves
// the map empty, and whatever was read is played through and written again.
#include "core/QuestMap.h"
#include "core/QuestTexts.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"
#include "support/FuzzQuestPlay.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string texts = fuzzsupport::SourceFile("data/en.xml");
    vantr::lumora::quests::QuestMap map;
    map.load(fuzzsupport::InputFile(data, size, "dialogs.xml"));
    vantr::lumora::quests::load_quest_texts(texts, "menu/dialogs", map);
    fuzzsupport::PlayQuests(map);
    return 0;
}
