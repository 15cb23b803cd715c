#pragma once

#include "core/ChapterDescriptor.h"
#include "core/LevelDescriptor.h"
#include "vantr/InternedString.h"
#include "vantr/Point2.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vantr::io {
class IStream;
}

namespace vantr::lumora {
class XmlAttributesReader;
}

namespace vantr::game::core {

class CampaignProgressBase;

// The flattened "campaign.xml" of the levels folder, loaded on the first
// call and kept for the program's life. A file that cannot be opened is a
// hard failure; the next call tries again.
const lumora::XmlAttributesReader& campaign_xml();

// The fixed structure of the story: chapters of levels, each level with its
// actions, and the settings of the whole campaign. It knows nothing of
// players; their progress, which it creates, keeps what they did.
//
// Levels are named by ids "<chapter>;<level>", both counted from 0, interned
// so that equal ids are one pointer.
class CampaignBase
{
public:
    virtual ~CampaignBase();

    // A new, unbound progress of the kind that fits this campaign.
    virtual std::unique_ptr<CampaignProgressBase> create_progress() const = 0;
    // Every level's id, chapter by chapter, each chapter's levels in order.
    virtual std::vector<InternedString> level_ids() const;
    // The level of an id; an id that names none is logged and gives the
    // empty level.
    virtual const LevelDescriptor& level(const InternedString& level_id) const = 0;

    virtual std::size_t chapters_num() const = 0;
    virtual const ChapterDescriptor& chapter(std::size_t index) const = 0;

    // 1 for a graph campaign, 2 for a random-level one (CampaignType).
    int type() const { return m_type; }
    unsigned int num_fouls_for_level() const { return m_num_fouls_for_level; }
    // Coin prize bounds (smaller, larger) by score group number.
    const std::vector<math::Point2<int>>& score_groups() const { return m_score_groups; }

    static InternedString level_id(int chapter, int level);
    // The chapter (x) and level (y) numbers of an id.
    static math::Point2<int> split_level_id(const InternedString& level_id);
    // Reads an id as a stream string; one that is not two decimal numbers
    // around ";" (an empty one too) is no id.
    static void read_level_id(io::IStream& stream, InternedString& level_id);

protected:
    // Reads the number of fouls and the score groups.
    CampaignBase(int type, const lumora::XmlAttributesReader& xml);

    // Reads "campaign/chapter0", "campaign/chapter1" ... up to the first
    // that does not load.
    template <class Chapter>
    static std::vector<Chapter> load_chapters(const lumora::XmlAttributesReader& xml)
    {
        std::vector<Chapter> chapters;
        for (int c = 0;; ++c) {
            Chapter chapter;
            if (!chapter.load(xml, "campaign/chapter" + std::to_string(c)))
                return chapters;
            chapters.push_back(std::move(chapter));
        }
    }

    // The level of an id, or the empty level after the soft checks, the
    // range check logged as `range_check`.
    const LevelDescriptor& find_level(const InternedString& level_id, const char* range_check) const;

private:
    int m_type;
    unsigned int m_num_fouls_for_level = 0;
    std::vector<math::Point2<int>> m_score_groups;
};

} // namespace vantr::game::core
