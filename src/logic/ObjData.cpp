/*
 * Reads a catalogue record's common fields and its numbered states, and writes the name, group and
 * flags back. States and their reactions are read by counting up from 0 until one is incomplete,
 * so a gap in the numbering ends the list. Presentations go to the caller's callback; the state
 * keeps only the name.
 */
#include "logic/ObjData.h"

#include "vantr/Expect.h"
#include "vantr/TextConversion.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

#include <algorithm>

namespace vantr::game::logic {

void ObjData::add_once(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The names keep the order of the states: states showing a, b, a give a, b.
std::vector<std::string> ObjData::presentation_names() const
{
    std::vector<std::string> names;
    for (const StateData& state : states)
        add_once(names, state.presentation_name);
    return names;
}

void ObjData::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    document.set_attribute(path + "/name", "value", ansi_to_wide(name));
    document.set_attribute(path + "/group", "value", ansi_to_wide(group));
    document.set_attribute(path + "/item", "value", item ? L"true" : L"false");
    document.set_attribute(path + "/randomable", "value", randomable ? L"true" : L"false");
    if (!states.empty())
        expect_failed("states save not implemented");
}

void ObjData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                       const ReadPresentation& read_presentation)
{
    name = xml.get(path + "/name/@value");
    group = xml.get_or(path + "/group/@value", "Others");
    item = xml.get_bool(path + "/item/@value", false);
    randomable = xml.get_bool(path + "/randomable/@value", false);
    // A record read again keeps the indices of its states: the latest
    // reading replaces them.
    states.clear();
    // The loop ends at the first state without a presentation name. With state_0, state_1 and
    // state_3 in the file, only the first two are kept.
    for (int k = 0;; ++k) {
        const std::string state_path = path + "/state_" + std::to_string(k);
        StateData state;
        state.presentation_name = xml.get(state_path + "/presentation/@name");
        // The callback runs before the name is tested, so it is also called for the path that ends
        // the list and must cope with finding nothing there. Its returned name is not used.
        if (read_presentation)
            read_presentation(xml, state_path + "/presentation");
        for (int n = 0;; ++n) {
            ObjReaction reaction;
            // ObjReaction::load_xml returns false when the event or action type is absent, which
            // ends the reactions of this state only.
            if (!reaction.load_xml(xml, state_path + "/reactions/reaction_" + std::to_string(n)))
                break;
            state.reactions.push_back(std::move(reaction));
        }
        if (state.presentation_name.empty())
            return;
        states.push_back(std::move(state));
    }
}

} // namespace vantr::game::logic
