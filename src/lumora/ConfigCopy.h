#pragma once

#include "lumora/ConfigDocument.h"
#include "lumora/DamagedFile.h"

#include <optional>
#include <string>

namespace vantr::lumora {

// A configuration as shipped beside the program, and the game's copy of it
// in the player's folder where the program folder cannot be written
// (platform::ProgramFolderFiles). The shipped file is read first and what
// the copy changes is laid over it; the copy keeps only the values that
// differ from the shipped ones, so that an update of the shipped file
// reaches the player while what was changed for them stays. Where the
// program folder can be written, the two are one file.
class ConfigCopy
{
public:
    // The kind of a damaged copy, as the player is told of it.
    static constexpr const char* kDamagedKind = "app_config";

    ConfigCopy(std::string shipped_path, std::string copy_path);

    // Loads `document` from the shipped file, then lays over it what the
    // copy holds. False when the shipped file cannot be opened. A copy read
    // only in part is logged, kept as ".bad" and left out: damage() tells it.
    bool load(ConfigDocument& document);
    const std::optional<DamagedFile>& damage() const { return m_damage; }
    const std::string& copy_path() const { return m_copy_path; }
    // Whether the key's value was taken from the copy.
    bool changes(const std::string& key) const;
    // The key's shipped value; the fallback where the shipped file lacks it.
    std::string shipped_string(const std::string& key, const std::string& fallback) const;

    // Once the document's values are loaded (`inserted`: a default was put
    // in): one file takes the document where a default was put in; else
    // the copy is written with what differs from the shipped values where
    // it held anything else, and removed where nothing differs.
    void save(const ConfigDocument& document, bool inserted) const;

private:
    bool one_file() const { return m_shipped_path == m_copy_path; }

    std::string m_shipped_path;
    std::string m_copy_path;
    ConfigDocument m_shipped;
    ConfigDocument m_copy; // as read; empty when there was none
    bool m_copy_found = false;
    std::optional<DamagedFile> m_damage;
};

} // namespace vantr::lumora
