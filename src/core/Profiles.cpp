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
        LogChannel::unnamed_error().entry() << error.what() << std::endl;
    }
}

void Profiles::load(const char* path)
{
    m_path = path;
    m_damage.reset();
    if (!File::exists(m_path))
        return;
    try {
        io::IArcStream in;
        in.open(m_path, AbstractFile::kIn | AbstractFile::kBinary, io::Stream::kDefaultExceptions);
        std::int32_t version = 0;
        in.read_pod4(version);
        m_profiles.clear();
        std::uint32_t count = 0;
        logic::read_list_count(in, count, kProfileBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::shared_ptr<Profile> profile;
            io::read_handle(in, profile);
            if (!profile)
                throw io::Failure("a profile is missing");
            m_profiles.push_back(profile);
        }
    } catch (const std::exception& error) {
        m_damage = lumora::DamagedFile{kDamagedKind, m_path, PlayerFile::keep_damaged(m_path, error.what())};
    }
}

void Profiles::save() const
{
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
    return size();
}

void Profiles::add(const std::shared_ptr<Profile>& profile)
{
    if (VANTR_EXPECT(profile) && !exists(profile->name()))
        m_profiles.push_back(profile);
}

void Profiles::remove_at(unsigned index)
{
    if (!VANTR_EXPECT(index < size()))
        return;
    m_profiles[index] = m_profiles.back();
    m_profiles.pop_back();
}

} // namespace vantr::game::core
