#include "logic/PlayParams.h"

#include "vantr/StreamHandles.h"

namespace vantr::game::logic {

void PlayParams::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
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
    bonus_without_tips_params = std::make_shared<BonusWithoutTipsParams>();
    bonus_group_params->read(stream);
    bonus_good_clicks_params->read(stream);
    bonus_without_tips_params->read(stream);
}

} // namespace vantr::game::logic
