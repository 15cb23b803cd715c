/*
 * Loads the campaign's settings from its XML file and turns "chapter;level" ids into level
 * descriptors and back. The constructor reads only the settings of the whole campaign; the
 * chapters come from the derived class through chapters_num() and chapter(), on which level_ids()
 * and find_level() rely. Ids read from a stream are checked for their form alone, and whether such
 * a level exists is decided later, in find_level().
 */
#include "core/CampaignBase.h"

#include "vantr/Expect.h"
#include "vantr/IStream.h"
#include "vantr/MathHelpers.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/XmlAttributesReader.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace vantr::game::core {

namespace {

bool all_digits(std::string_view text)
{
    // The empty test matters because all_of is true for an empty range: without it ";2" would pass
    // as an id.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Two decimal numbers around ";", as the campaign names its levels.
bool campaign_level_id(const InternedString& level_id)
{
    // A string_view must not be built from a null pointer, so an id without text is treated as
    // empty and fails.
    const std::string_view text = level_id.c_str() ? level_id.c_str() : "";
    const std::size_t separator = text.find(';');
    // Splitting at the first ";" refuses "1;2;3" too, since the rest, "2;3", is not all digits.
    return separator != std::string_view::npos && all_digits(text.substr(0, separator)) &&
           all_digits(text.substr(separator + 1));
}

const lumora::ConfigValueReadOnly<std::string> g_levels_dir("levels/@dir", "data/logic/levels");

} // namespace

const lumora::XmlAttributesReader& campaign_xml()
{
    static lumora::XmlAttributesReader xml;
    if (!xml.loaded() && !xml.load(g_levels_dir.value() + "/campaign.xml"))
        VANTR_THROW_RUNTIME_ERROR("Cannot open campaign file");
    return xml;
}

CampaignBase::CampaignBase(int type, const lumora::XmlAttributesReader& xml) : m_type(type)
{
    const std::string num_fouls_key = "campaign/@num_fouls_for_level";
    if (!xml.exists(num_fouls_key))
        expect_failed("xml_reader.exists(num_fouls_key)");
    m_num_fouls_for_level = xml.get_uint(num_fouls_key, 0);
    // Groups must be numbered from 0 without a gap, as reading stops at the first missing number.
    // A group's place in the vector is therefore its number.
    for (int i = 0;; ++i) {
        const std::string key = "campaign/@score_group_" + std::to_string(i);
        if (!xml.exists(key))
            break;
        // The bounds may stand in either order: "300;100" is stored as {100, 300}. The span is
        // computed in long long because the int subtraction itself could overflow.
        const math::Point2<int> bounds = math::point2i_from_str(xml.get(key));
        // A prize is drawn from the span: one no int holds is no span.
        if (static_cast<long long>(std::max(bounds.x, bounds.y)) - std::min(bounds.x, bounds.y) >
            std::numeric_limits<int>::max())
            VANTR_THROW_RUNTIME_ERROR("Wrong score group in the campaign file: " + key + " = " + xml.get(key));
        m_score_groups.push_back({std::min(bounds.x, bounds.y), std::max(bounds.x, bounds.y)});
    }
}

CampaignBase::~CampaignBase() = default;

std::vector<InternedString> CampaignBase::level_ids() const
{
    std::vector<InternedString> ids;
    for (std::size_t c = 0; c < chapters_num(); ++c)
        for (std::size_t l = 0; l < chapter(c).levels_num(); ++l)
            ids.push_back(level_id(int(c), int(l)));
    return ids;
}

InternedString CampaignBase::level_id(int chapter, int level)
{
    return InternedString(std::to_string(chapter) + ";" + std::to_string(level));
}

math::Point2<int> CampaignBase::split_level_id(const InternedString& level_id)
{
    return math::point2i_from_str(level_id.c_str() ? level_id.c_str() : "");
}

void CampaignBase::read_level_id(io::IStream& stream, InternedString& level_id)
{
    io::read_interned(stream, level_id);
    // A damaged or edited file must not offer the player a level that is
    // none: any other text would read as the numbers of the first level.
    if (!campaign_level_id(level_id))
        level_id = InternedString();
}

const LevelDescriptor& CampaignBase::find_level(const InternedString& level_id, const char* range_check) const
{
    const math::Point2<int> v = split_level_id(level_id);
    if (v.x < 0 || v.y < 0)
        expect_failed("v.x() >= 0 && v.y() >= 0");
    const auto c = std::size_t(v.x);
    const auto l = std::size_t(v.y);
    // The signs are tested again in case expect_failed returns, and the chapter's range is tested
    // before chapter(c) is called.
    if (v.x < 0 || v.y < 0 || c >= chapters_num() || l >= chapter(c).levels_num()) {
        expect_failed(range_check);
        return LevelGraphDescriptor::none();
    }
    return chapter(c).level(l);
}

} // namespace vantr::game::core
