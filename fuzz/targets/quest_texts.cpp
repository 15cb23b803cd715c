// The quests' titles and spoken texts in a language's texts file, read over
// the demo's quests as the campaign manager reads them: whatever texts were
// taken show in the quests' dialogues played through and are written again.
#include "core/QuestMap.h"
#include "core/QuestTexts.h"

#include "support/FuzzDemoData.h"
#include "support/FuzzInput.h"
#include "support/FuzzQuestPlay.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string quests = fuzzsupport::SourceFile("data/logic/levels/dialogs.xml");
    vantr::lumora::quests::QuestMap map;
    map.load(quests);
    vantr::lumora::quests::load_quest_texts(fuzzsupport::InputFile(data, size, "en.xml"), "menu/dialogs", map);
    fuzzsupport::PlayQuests(map);
    return 0;
}
