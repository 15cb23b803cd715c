#include "logic/LevelMarking.h"

#include "platform/system/Rand.h"
#include "vantr/Throw.h"
#include "vantr/lumora/ConfigValueReadOnly.h"

#include <map>

namespace vantr::game::logic {

namespace {

const lumora::ConfigValueReadOnly<std::string> g_play_mode_prefer("debug/@play_mode_prefer", "");

std::map<std::string, LevelMarking>& levels()
{
    static std::map<std::string, LevelMarking> registered;
    return registered;
}

} // namespace

void LevelMarking::register_level(const std::string& name, const LevelMarking& level)
{
    levels()[name] = level;
}

void LevelMarking::load_file(Game* game, const std::string& name, bool check)
{
    *this = LevelMarking();
    m_file_name = name;
    load(game, check);
}

void LevelMarking::load(Game*, bool)
{
    const auto found = levels().find(m_file_name);
    if (found == levels().end())
        VANTR_THROW_RUNTIME_ERROR("Cannot find the level " + m_file_name);
    const std::string name = m_file_name;
    *this = found->second;
    m_file_name = name;
}

const PlayParams& LevelMarking::play_params_rand() const
{
    const std::string& prefer = g_play_mode_prefer.value();
    if (!prefer.empty()) {
        const PlayMode mode = play_mode_from_str(prefer);
        for (const PlayParams& params : play_params_sets)
            if (params.play_mode == mode)
                return params;
    }
    if (play_params_sets.empty())
        VANTR_THROW_RUNTIME_ERROR("LevelMarking::m_play_params.empty()");
    return play_params_sets[std::size_t(platform::rand()) % play_params_sets.size()];
}

GeneratedObjs LevelMarking::generate_objs(const PlayParams& params) const
{
    if (!generator)
        return {};
    return generator(*this, params);
}

} // namespace vantr::game::logic
