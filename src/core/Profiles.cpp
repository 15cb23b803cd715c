/*
 * Keeps the list of players and its file in step: loading takes what it can from the file, and
 * destruction saves the list back. A damaged file is copied aside during the load, before any
 * later save can replace it, and the damage is recorded for others to see.
 */
#include "core/Profiles.h"

#include "core/PlayerFile.h"
#include "logic/ListCount.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/Failure.h"
#include "vantr/File.h"
#include "vantr/IArcStream.h"
#include "vantr/LogChannel.h"
#include "vantr/StreamHandles.h"

#include <exception>
#include <ostream>
#include <string>
#include <utility>

namespace vantr::game::core {

namespace {

// The least a profile takes in the stream: its object identity and count record.
constexpr std::size_t kProfileBytes = 8;

} // namespace

Profiles::~Profiles()
{
    if (m_path.empty())
        return;  // never loaded: there is no file to keep up to date
    try {
        save();
    } catch (const std::exception& error) {
        // The failure is logged, because an exception must not leave a destructor.
        LogChannel::unnamed_error().entry() << error.what() << std::endl;
    }
}

void Profiles::load(const char* path)
{
    // Set before the file is looked for, so that a first run without a file still saves on
    // destruction.
    m_path = path;
    m_damage.reset();
    if (!File::exists(m_path))
        return;
    std::string fault;
    std::uint32_t count = 0;
    bool count_known = false;
    try {
        io::IArcStream in;
        in.open(m_path, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
        std::int32_t version = 0;
        in.read_pod4(version);
        m_profiles.clear();
        logic::read_list_count(in, count, kProfileBytes);
        count_known = true;
        for (std::uint32_t i = 0; i < count; ++i) {
            try {
                std::shared_ptr<Profile> profile;
                io::read_handle(in, profile);
                if (profile)
                    m_profiles.push_back(profile);
                else if (fault.empty())
                    fault = "a profile is missing";
            } catch (const std::exception& error) {
                // The first fault is the one reported; later ones do not replace it.
                if (fault.empty())
                    fault = error.what();
                // The record's data length places the next one: a player
                // damaged costs that player alone.
                if (!skip_damaged_record(in))
                    throw;
            }
        }
    } catch (const std::exception& error) {
        if (fault.empty())
            fault = error.what();
    }
    if (fault.empty())
        return;
    lumora::DamagedFile damage{kDamagedKind, m_path, {}};
    for (const auto& profile : m_profiles)
        damage.kept.push_back(profile->name());
    // With 5 players announced and 3 kept, 2 are lost and the log says "2 of 5 players could not
    // be read".
    if (count_known)
        damage.lost = static_cast<int>(count - m_profiles.size());
    if (damage.lost > 0)
        fault += "; " + std::to_string(damage.lost) + " of " + std::to_string(count) + " players could not be read";
    damage.copy = PlayerFile::keep_damaged(m_path, fault);
    m_damage = std::move(damage);
}

bool Profiles::skip_damaged_record(io::IStream& in)
{
    try {
        // The second skip runs only if the first succeeded. An exception counts as failure, so the
        // caller rethrows its own error.
        return in.skip_failed_object() && in.skip_shared_value();
    } catch (const std::exception&) {
        return false;
    }
}

void Profiles::save() const
{
    // Without an earlier load the path is empty, and PlayerFile::save throws.
    PlayerFile::save(m_path, [this](io::OStream& out) {
        out.write_pod4(std::int32_t{0});
        logic::write_list_count(out, m_profiles.size());
        for (const auto& profile : m_profiles)
            io::write_handle(out, profile);
    });
}

std::shared_ptr<Profile> Profiles::at(unsigned index) const
{
    return index < size() ? m_profiles[index] : nullptr;
}

unsigned Profiles::index_of(const std::string& name) const
{
    for (unsigned i = 0; i < size(); ++i)
        if (m_profiles[i]->name() == name)
            return i;
    // The size stands for "not found"; at() answers it with null.
    return size();
}

void Profiles::add(const std::shared_ptr<Profile>& profile)
{
    // A name already in the list is ignored without a report.
    if (VANTR_EXPECT(profile) && !exists(profile->name()))
        m_profiles.push_back(profile);
}

void Profiles::remove_at(unsigned index)
{
    if (!VANTR_EXPECT(index < size()))
        return;
    // The last player fills the gap, so the order changes: removing index 1 from A, B, C, D leaves
    // A, D, C.
    m_profiles[index] = m_profiles.back();
    m_profiles.pop_back();
}

} // namespace vantr::game::core
