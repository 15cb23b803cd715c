/*
 * Compares key sets, logs them, and stores them as a version byte, a count and the keys, in an
 * order that writing and reading must share.
 */
#include "logic/KeysHolder.h"

#include "logic/ListCount.h"
#include "vantr/LogChannel.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {
const LogChannel g_log("Logic.KeysHolder", LogChannel::kInfo, 0);
// A stored key is at least its length.
constexpr std::size_t kMinKeySize = 4;
}

bool KeysHolder::contains_all(const KeysHolder& other) const
{
    // The merge walk needs both ranges sorted alike, which the two sets guarantee.
    return std::includes(m_keys.begin(), m_keys.end(), other.m_keys.begin(), other.m_keys.end());
}

void KeysHolder::dump() const
{
    log_text(g_log, "Dumping keys...") << std::endl;
    for (const std::string& key : m_keys)
        log_text(g_log, key) << std::endl;
}

void KeysHolder::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    write_list_count(stream, m_keys.size());
    for (const std::string& key : m_keys)
        io::write_string(stream, key);
}

void KeysHolder::read(io::IStream& stream)
{
    // Emptied before anything is read, so after a failure the set holds only keys read whole from
    // this stream, not old ones.
    m_keys.clear();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, kMinKeySize))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::string key;
        io::read_string(stream, key);
        // A key whose reading failed is dropped; repeated keys collapse into one.
        if (stream)
            m_keys.insert(std::move(key));
    }
}

} // namespace vantr::game::logic
