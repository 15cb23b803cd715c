#pragma once

#include <string>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// One set of play parameters of a level: the play mode, what share of the
// places to fill, the objects that must appear, the necessary action, the
// task list's heading and the bonus settings. The level-marking issue
// reads them from the level file; until then they are filled in code.
class PlayParams
{
public:
    const std::string& tasks_list_title_key() const { return m_tasks_list_title_key; }
    void set_tasks_list_title_key(std::string key) { m_tasks_list_title_key = std::move(key); }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const PlayParams& a, const PlayParams& b) = default;

    int play_mode = 0;
    std::vector<int> percentages;
    std::vector<std::string> necessary_objs;
    std::string necessary_action;
    std::vector<int> bonus_params;

private:
    std::string m_tasks_list_title_key;
};

} // namespace vantr::game::logic
