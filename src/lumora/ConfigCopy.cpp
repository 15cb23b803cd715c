/*
 * Merges a shipped configuration with the player's changes and later reduces the merged document
 * to those changes again. load() must come before save(), which compares with the shipped values
 * and relies on what load() noted of the copy.
 */
#include "lumora/ConfigCopy.h"

#include "lumora/DamagedConfig.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"

#include <utility>

namespace vantr::lumora {

ConfigCopy::ConfigCopy(std::string shipped_path, std::string copy_path)
    : m_shipped_path(std::move(shipped_path)), m_copy_path(std::move(copy_path))
{
}

bool ConfigCopy::load(ConfigDocument& document)
{
    const bool shipped = document.load(m_shipped_path);
    if (one_file())
        return shipped;
    // Read a second time into its own document, because the caller's one is about to be overlaid
    // and can then no longer tell the shipped values.
    m_shipped.load(m_shipped_path);
    m_copy_found = m_copy.load(m_copy_path);
    if (m_copy_found && !m_copy.fault().empty())
        m_damage = keep_damaged_config(m_copy_path, m_copy.fault(), kDamagedKind);
    else if (m_copy_found)
        document.lay_over(m_copy);
    return shipped;
}

bool ConfigCopy::changes(const std::string& key) const
{
    return m_copy_found && !m_damage && m_copy.exists(key);
}

std::string ConfigCopy::shipped_string(const std::string& key, const std::string& fallback) const
{
    return m_shipped.get_string(key, fallback);
}

void ConfigCopy::save(const ConfigDocument& document, bool inserted) const
{
    if (one_file()) {
        if (inserted) {
            create_file_folders(m_copy_path);
            document.save(m_copy_path);
        }
        return;
    }
    ConfigDocument differences;
    differences.take_differences(document, m_shipped);
    if (differences.sections().empty()) {
        if (m_copy_found)
            File::remove(m_copy_path);
        return;
    }
    // An intact copy that already holds these entries is not rewritten; a damaged one is, even if
    // the part that was read matches.
    if (m_copy_found && !m_damage && differences.same_entries(m_copy))
        return;
    create_file_folders(m_copy_path);
    differences.save(m_copy_path);
}

} // namespace vantr::lumora
