#pragma once

#include "logic/BonusGoodClicksParams.h"
#include "logic/BonusGroupParams.h"
#include "logic/BonusWithoutTipsParams.h"
#include "logic/NecessaryAction.h"
#include "logic/NecessaryObjects.h"
#include "logic/PlayMode.h"

#include <memory>
#include <string>

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::logic {

class ObjsDataManager;

// One way to play a level: the play mode, the generator of the objects the
// player must find, the filling percentages, the necessary action, the task
// list's heading and the three bonus settings. Copies share the generator
// and the bonus records.
class PlayParams
{
public:
    // The set at `path` ("level/play_params", numbered or not) of the level
    // file `file_name`, read through `xml_reader`; false, and nothing read,
    // when it has no play mode. A task whose objects `catalogue` lacks is a
    // runtime error.
    bool load_xml(const ObjsDataManager& catalogue, const std::string& file_name,
                  const lumora::XmlAttributesReader& xml_reader, const std::string& path);

    const std::string& tasks_list_title_key() const { return m_tasks_list_title_key; }
    void set_tasks_list_title_key(std::string key) { m_tasks_list_title_key = std::move(key); }

    // Every version byte is written 0 and skipped on reading; the generator
    // goes as a shared handle with its own factory.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    int play_mode = by_title;
    float random_filling_percentage = 0.0f;
    std::shared_ptr<NecessaryObjects> necessary_objects;
    NecessaryAction necessary_action;
    float not_everpresent_objects_percentage = 100.0f;
    std::shared_ptr<BonusGroupParams> bonus_group_params = std::make_shared<BonusGroupParams>();
    std::shared_ptr<BonusGoodClicksParams> bonus_good_clicks_params = std::make_shared<BonusGoodClicksParams>();
    std::shared_ptr<BonusWithoutTipsParams> bonus_without_tips_params = std::make_shared<BonusWithoutTipsParams>();

private:
    std::string m_tasks_list_title_key;
};

} // namespace vantr::game::logic
