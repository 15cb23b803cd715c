/*
 * Carries the part that generators of level objects share: the two numbers of the task with their
 * stream and XML forms, and helpers that read object names and score groups from a level file. The
 * overloads taking a game only pick out its catalogue and hand over to the virtual ones, where a
 * derived generator does its work. XML loading treats a missing element as a failed soft check,
 * whereas the list helpers take it as an empty list.
 */
#include "logic/NecessaryObjects.h"

#include "logic/Game.h"
#include "logic/ObjsDataManager.h"
#include "vantr/Expect.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextConversion.h"
#include "lumora/xml/Document.h"

namespace vantr::game::logic {

bool NecessaryObjects::check_marking(Game& game, const std::vector<Place>& places) const
{
    // The catalogue is dereferenced here, so the game must already have one.
    return check_marking(*game.objs_data_manager(), places);
}

GeneratedObjs& NecessaryObjects::generate_objs(GeneratedObjs& result, Game& game, std::vector<Place> places,
                                               float random_filling_percentage,
                                               float not_everpresent_objects_percentage) const
{
    return generate_objs(result, *game.objs_data_manager(), std::move(places), random_filling_percentage,
                         not_everpresent_objects_percentage);
}

void NecessaryObjects::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    // The count goes before the group size, and read takes them in that order. A derived generator
    // calls this first and puts its own data behind it.
    stream.write_pod4(std::int32_t(m_num));
    stream.write_pod4(std::int32_t(m_output_group));
}

void NecessaryObjects::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_num);
    stream.read_pod4(m_output_group);
}

void NecessaryObjects::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    document.set_attribute(path, "num", ansi_to_wide(std::to_string(m_num)));
    document.set_attribute(path, "output_group", ansi_to_wide(std::to_string(m_output_group)));
}

void NecessaryObjects::load_xml(const lumora::xml::Document& document, const std::string& path)
{
    const auto node = document.find_node(path);
    if (!VANTR_EXPECT(node))
        return;
    const lumora::xml::Attribute* num = node->find_attribute("num");
    const lumora::xml::Attribute* output_group = node->find_attribute("output_group");
    // Both attributes are looked up before either member is assigned, so an element lacking one of
    // them leaves both numbers as they were.
    if (!VANTR_EXPECT(num && output_group))
        return;
    m_num = num->to_int();
    m_output_group = output_group->to_int();
}

void NecessaryObjects::read_obj_names(const lumora::xml::Document& document, const std::string& path,
                                       const std::string& child_attribute, std::vector<std::string>& names)
{
    names.clear();
    const auto node = document.find_node(path);
    if (!node)
        return;
    // The numbered attributes must start at obj0 and have no gap: obj0 and obj2 without obj1 yield
    // only obj0.
    for (int i = 0;; ++i) {
        const lumora::xml::Attribute* name = node->find_attribute("obj" + std::to_string(i));
        if (!name)
            break;
        names.push_back(wide_to_ansi(name->value));
    }
    // Children are added behind the attributes and duplicates are kept, so a name given in both
    // forms appears twice.
    for (const auto& child : node->children)
        if (child->name == "obj")
            if (const lumora::xml::Attribute* name = child->find_attribute(child_attribute))
                names.push_back(wide_to_ansi(name->value));
}

void NecessaryObjects::for_each_score_group(const lumora::xml::Document& document, const std::string& path,
                                            const std::string& child_attribute,
                                            const std::function<void(const std::string&, int)>& action)
{
    const auto node = document.find_node(path);
    if (!node)
        return;
    for (const auto& child : node->children) {
        if (child->name != "obj")
            continue;
        const lumora::xml::Attribute* name = child->find_attribute(child_attribute);
        const lumora::xml::Attribute* score_group = child->find_attribute("score_group");
        // The action runs during the walk, once per matching child, so a name listed twice reaches
        // it twice.
        if (name && score_group)
            action(wide_to_ansi(name->value), score_group->to_int());
    }
}

std::shared_ptr<PresentationData> NecessaryObjects::place_presentation(const ObjsDataManager& catalogue,
                                                                       const Place& place)
{
    // The object is checked before its record is dereferenced, and the presentation before it is
    // fetched. Each failure names its own condition, which tells a missing object from a missing
    // presentation.
    if (!catalogue.exist(place.obj_name())) {
        expect_failed(("objs_data_manager.exist(" + place.obj_name() + ")").c_str());
        return {};
    }
    const std::string presentation_name = catalogue.obj_data(place.obj_name())->presentation_name();
    if (!catalogue.presentation_exists(presentation_name)) {
        expect_failed("objs_data_manager.presentation_exists(presentation_name)");
        return {};
    }
    return catalogue.presentation_data(presentation_name);
}

// The base leaves the document untouched, and its loading counterpart leaves the places untouched;
// a generator with score groups overrides them.
void NecessaryObjects::save_score_groups(const ObjsDataManager&, lumora::xml::Document&, const std::string&,
                                         const std::vector<Place>&) const
{
}

void NecessaryObjects::load_score_groups(const ObjsDataManager&, const lumora::xml::Document&, const std::string&,
                                         std::vector<Place>&)
{
}

} // namespace vantr::game::logic
