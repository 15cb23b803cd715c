#pragma once

#include <set>
#include <string>

namespace vantr::game::logic {

// The keys a catalogue search asks for; the catalogue issue owns the
// records that carry keys, this set only names them.
class KeySet
{
public:
    KeySet() = default;
    explicit KeySet(std::string key) { add(std::move(key)); }

    void add(std::string key) { m_keys.insert(std::move(key)); }
    bool contains(const std::string& key) const { return m_keys.count(key) != 0; }
    // Whether every key of `wanted` is in this set.
    bool contains_all(const KeySet& wanted) const;
    bool empty() const { return m_keys.empty(); }

private:
    std::set<std::string> m_keys;
};

} // namespace vantr::game::logic
