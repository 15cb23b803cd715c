#include "core/NameTables.h"

#include "vantr/LogChannel.h"

#include <array>
#include <ostream>

namespace vantr::game::core {

namespace {

// The position of `text` in `names`, searched from the last entry down; 0
// after a log line starting with `wrong` when it is in none.
template <std::size_t N>
int name_index(const std::array<const char*, N>& names, const std::string& text, const char* wrong)
{
    for (std::size_t i = N; i-- > 0;)
        if (text == names[i])
            return int(i);
    LogChannel::unnamed_error().entry() << wrong << text << std::endl;
    return 0;
}

} // namespace

CampaignType campaign_type_from_text(const std::string& text)
{
    static constexpr std::array<const char*, 3> kNames = {"empty", "graph", "random_level"};
    return CampaignType(name_index(kNames, text, "Wrong campaign type: "));
}

FoulType foul_type_from_text(const std::string& text)
{
    static constexpr std::array<const char*, 5> kNames = {"empty", "ghosts", "score", "cursor_hide", "blot"};
    return FoulType(name_index(kNames, text, "Wrong fouls_type: "));
}

} // namespace vantr::game::core
