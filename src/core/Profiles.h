#pragma once

#include "core/Profile.h"
#include "lumora/DamagedFile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantr::game::core {

// The list of every player, in the order of the profiles file and of the
// player screens. Adding and removing touch only the list: the file changes
// with the next save.
class Profiles
{
public:
    Profiles() = default;
    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;
    // Saves the list a last time; a failure is logged, as nobody is left
    // to answer it.
    ~Profiles();

    // Remembers `path` as the file of the list and reads it when it exists.
    // A damaged file is logged and kept aside; every profile read in full
    // stays in the list: a damaged profile whose record's length still
    // places the next is passed over, and the reading goes on.
    void load(const char* path);
    // The file the last load found damaged and set aside (of the kind
    // kDamagedKind), with the names of the players kept and how many could
    // not be read; none when it was read whole or not there.
    const std::optional<lumora::DamagedFile>& damage() const { return m_damage; }
    static constexpr const char* kDamagedKind = "profiles";
    // Replaces the file with the whole list; throws vantr::io::Failure
    // naming the file when that fails, leaving the previous file as it was.
    void save() const;

    unsigned size() const { return static_cast<unsigned>(m_profiles.size()); }
    // Empty when `index` is not below size().
    std::shared_ptr<Profile> at(unsigned index) const;
    // The first profile of exactly that name; size() when there is none.
    unsigned index_of(const std::string& name) const;
    bool exists(const std::string& name) const { return index_of(name) < size(); }
    std::shared_ptr<Profile> find(const std::string& name) const { return at(index_of(name)); }
    // Appends the profile unless one of the same name is in the list.
    void add(const std::shared_ptr<Profile>& profile);
    // Moves the last profile into `index` and shrinks the list by one.
    void remove_at(unsigned index);

private:
    // After a profile failed: past its record, as its data length places
    // it, ready for the next one; false when that cannot be found.
    static bool skip_damaged_record(io::IStream& in);

    std::vector<std::shared_ptr<Profile>> m_profiles;
    std::string m_path;
    std::optional<lumora::DamagedFile> m_damage;
};

} // namespace vantr::game::core
