#pragma once

#include <string>
#include <vector>

namespace datacheck {

class DataIndex;

// The bonus groups of the levels' play-parameter sets that can never start.
// A level cuts its task's elements into as many equal portions as it has
// groups, and a group starts once its portion less the group's size and the
// elements on show is found: a portion smaller than the group size and the
// output group together, or no group at all, never starts one. The task's
// elements are those the set asks for: its "num" titles or images, its
// groups of keys, or the one element of the differences and of pairs
// counted by number.
class BonusGroups
{
public:
    explicit BonusGroups(const DataIndex& index);

    // One line per set: "<file>: <set>: the bonus group can never start: ...".
    const std::vector<std::string>& failures() const noexcept { return m_failures; }

private:
    void check(const std::string& file, const std::string& absolute);

    std::vector<std::string> m_failures;
};

} // namespace datacheck
