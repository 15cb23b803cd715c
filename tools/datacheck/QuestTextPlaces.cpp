/*
 * Gets the keys by a round trip: the quests are loaded, written out as a temporary texts document
 * under the given root, and that document is parsed for elements with a "text" attribute. The
 * random number in its name keeps two runs from sharing a file.
 */
#include "QuestTextPlaces.h"

#include "core/QuestMap.h"
#include "core/QuestTexts.h"
#include "framework/app/xml/XMLParser.h"
#include "vantr/TextConversion.h"

#include <random>

namespace datacheck {

std::vector<std::string> QuestTextPlaces::keys(const std::filesystem::path& quests_file, const std::string& root)
{
    std::vector<std::string> keys;
    if (!std::filesystem::exists(quests_file))
        return keys;
    vantr::lumora::quests::QuestMap map;
    map.load(quests_file.string());
    // The writer puts every place in a document of its own, removed when read.
    const std::filesystem::path places = std::filesystem::temp_directory_path() /
                                         ("datacheck-quests-" + std::to_string(std::random_device{}()) + ".xml");
    // If the document cannot be written there are no keys to report, the same result as for a
    // missing quests file.
    if (!vantr::lumora::quests::save_quest_texts(places.string(), root, map))
        return keys;
    Vorn::XMLParser parser;
    if (parser.OpenFile(places.string()))
    {
        Vorn::XmlElement element;
        while (parser.ParseXml(element))
        {
            // The element's own name is not in its path, so it is added: "answer" at
            // "menu/quests/a" gives "menu/quests/a/answer/@text".
            if (element.type == Vorn::XmlElement::Start && element.attributes.count(L"text"))
                keys.push_back(vantr::wide_to_ansi(element.path) + "/" + vantr::wide_to_ansi(element.value) + "/@text");
        }
    }
    std::filesystem::remove(places);
    return keys;
}

} // namespace datacheck
