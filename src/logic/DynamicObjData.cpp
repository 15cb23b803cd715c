/*
 * Reads a dynamic object's catalogue attributes and lists the presentations its states use.
 * Loading the XML does not fill the state presentations; they are added separately, so the
 * presentation names are complete only once that is done.
 */
#include "logic/DynamicObjData.h"

#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/Throw.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

bool DynamicObjData::contain_keys(const ObjsDataManager&, const KeysHolder& keys) const
{
    // Callers ask only for records that places can hold; say which one came.
    const LogChannel& info = LogChannel::unnamed_info();
    LogChannel::start_line(info, "DynamicObjData::contain_keys") << std::endl;
    LogChannel::start_line(info, name.c_str()) << std::endl;
    LogChannel::start_line(info, group.c_str()) << std::endl;
    LogChannel::start_line(info, "") << item << std::endl;
    LogChannel::start_line(info, "") << randomable << std::endl;
    keys.dump();
    return false;
}

std::string DynamicObjData::presentation_name() const
{
    // back() needs a non-empty list, hence the test before it.
    if (!VANTR_EXPECT(!state_presentations.empty()))
        return {};
    return state_presentations.back();
}

std::vector<std::string> DynamicObjData::presentation_names() const
{
    // The base class's names come first, then the states' in the order they were added.
    std::vector<std::string> names = ObjData::presentation_names();
    for (const std::string& presentation : state_presentations)
        add_once(names, presentation);
    return names;
}

void DynamicObjData::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    ObjData::save_xml(document, path);
    throw_exception("NOT IMPLEMENTED");
}

void DynamicObjData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                              const ReadPresentation& read_presentation)
{
    ObjData::load_xml(xml, path, read_presentation);
    change_state_sound = xml.get(path + "/@change_state_sound");
    // Absent attributes give the same values as the member defaults, so a record made in code and
    // one loaded without them behave alike.
    states_cyclic = xml.get_bool(path + "/@states_cyclic", true);
    change_state_only_if_no_child = xml.get_bool(path + "/@change_state_only_if_no_child", false);
}

} // namespace vantr::game::logic
