/*
 * Loads one set of play settings from a level's XML, and saves and restores it in a binary stream.
 * The play mode is settled first, because the default heading, the attributes parsed and the
 * generator created all depend on it. The generator then loads its own part and is checked against
 * the catalogue before the action and bonus settings are read. write and read must keep the same
 * field order.
 */
#include "logic/PlayParams.h"

#include "logic/NecessaryObjectsFactory.h"
#include "platform/system/CodePage.h"
#include "vantr/Expect.h"
#include "vantr/StreamHandles.h"
#include "vantr/Throw.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

namespace vantr::game::logic {

bool PlayParams::load_xml(const ObjsDataManager& catalogue, const std::string& file_name,
                          const lumora::XmlAttributesReader& xml_reader, const std::string& path)
{
    const lumora::xml::Document document(file_name);
    // Tested before the first assignment, so returning false leaves the members as they were.
    if (!xml_reader.exists(path + "/@play_mode"))
        return false;
    play_mode = play_mode_from_str(xml_reader.get(path + "/@play_mode"));
    random_filling_percentage = xml_reader.get_float(path + "/@random_filling_percentage", 0.0f);
    // Reports a missing attribute; the next line still supplies 0, not the member's initial 100.
    VANTR_EXPECT(xml_reader.exists(path + "/@not_everpresent_objects_percentage"));
    not_everpresent_objects_percentage = xml_reader.get_float(path + "/@not_everpresent_objects_percentage", 0.0f);
    m_tasks_list_title_key = xml_reader.get(path + "/@tasks_list_title_key");
    // Only pairs and differences have a built-in heading; in the other modes an empty key stays
    // empty.
    if (m_tasks_list_title_key.empty() && play_mode == search_pairs)
        m_tasks_list_title_key = "menu/tasks_lists/pairs";
    else if (m_tasks_list_title_key.empty() && play_mode == search_differences)
        m_tasks_list_title_key = "menu/tasks_lists/differences";

    // Parsed only in the mode that uses it, because the parser throws on any word it does not
    // know. The same holds for image_type below.
    const int task_mode = play_mode == search_pairs ? search_pairs_task_mode_from_str(xml_reader.get(path + "/@task_mode")) : 0;
    const int image_type = play_mode == by_image ? image_type_from_str(xml_reader.get(path + "/@image_type")) : 0;
    necessary_objects = create_necessary_objects(play_mode, task_mode, image_type);
    // Paths given to the document start at "root/", while those given to the reader do not.
    necessary_objects->load_xml(document, "root/" + path + "/necessary_objects");
    if (!necessary_objects->check_objs(catalogue))
        VANTR_THROW_RUNTIME_ERROR(platform::utf8_to_ansi("Объекты задания - не корректны"));

    necessary_action.read_xml(xml_reader, path + "/necessary_action");
    bonus_group_params->read_xml(xml_reader, path + "/BonusGroupParams");
    bonus_good_clicks_params->read_xml(xml_reader, path + "/BonusGoodClicksParams");
    bonus_without_tips_params->read_xml(xml_reader, path + "/BonusWithoutTipsParams");
    return true;
}

void PlayParams::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    // Written as a fixed four-byte integer, which read takes straight into the int member.
    stream.write_pod4(std::int32_t(play_mode));
    stream.write_pod4(random_filling_percentage);
    stream.write_pod4(not_everpresent_objects_percentage);
    io::write_handle(stream, necessary_objects);
    necessary_action.write(stream);
    io::write_string(stream, m_tasks_list_title_key);
    bonus_group_params->write(stream);
    bonus_good_clicks_params->write(stream);
    bonus_without_tips_params->write(stream);
}

void PlayParams::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(play_mode);
    stream.read_pod4(random_filling_percentage);
    stream.read_pod4(not_everpresent_objects_percentage);
    io::read_handle(stream, necessary_objects);
    necessary_action.read(stream);
    io::read_string(stream, m_tasks_list_title_key);
    // Records of their own: a copy this one was made from keeps its values.
    bonus_group_params = std::make_shared<BonusGroupParams>();
    bonus_good_clicks_params = std::make_shared<BonusGoodClicksParams>();
    // All three records exist before the first is read, and they are read in the order write
    // stored them.
    bonus_without_tips_params = std::make_shared<BonusWithoutTipsParams>();
    bonus_group_params->read(stream);
    bonus_good_clicks_params->read(stream);
    bonus_without_tips_params->read(stream);
}

} // namespace vantr::game::logic
