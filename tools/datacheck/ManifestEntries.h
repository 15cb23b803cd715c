#pragma once

#include "Reference.h"

#include <set>
#include <string>
#include <vector>

namespace datacheck {

class DataIndex;

// The resource manifests as the game's resource manager reads them: the ids
// the code looks resources up by, and the files behind them (pictures,
// alpha images and grids, font descriptors and glyph strips, sounds).
// Nothing is loaded; the files are only looked for.
class ManifestEntries
{
public:
    // Reads each manifest that is present; one that does not read is a
    // finding of its own.
    ManifestEntries(const DataIndex& index, const std::vector<std::string>& manifests);

    bool has_id(const std::string& id) const { return m_ids.count(id) != 0; }
    const std::vector<Reference>& files() const noexcept { return m_files; }
    // Manifests that failed to read, with the reader's text.
    const std::vector<std::string>& failures() const noexcept { return m_failures; }

private:
    std::set<std::string> m_ids;
    std::vector<Reference> m_files;
    std::vector<std::string> m_failures;
};

} // namespace datacheck
