#pragma once

#include <set>
#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// The keys (text tags) of a place or a catalogue record; generators match
// the keys of places against those of records. Keys compare as bytes.
class KeysHolder
{
public:
    KeysHolder() = default;
    // The set of one key, as a search for one key asks.
    explicit KeysHolder(std::string key) { add(std::move(key)); }

    void add(std::string key) { m_keys.insert(std::move(key)); }
    bool contains(const std::string& key) const { return m_keys.count(key) != 0; }
    // Whether every key of `other` is in this set (true for an empty one).
    bool contains_all(const KeysHolder& other) const;
    bool equals(const KeysHolder& other) const { return m_keys == other.m_keys; }
    bool empty() const { return m_keys.empty(); }
    void clear() { m_keys.clear(); }
    const std::set<std::string>& keys() const { return m_keys; }

    // "Dumping keys..." then one line per key on "Logic.KeysHolder".
    void dump() const;

    // Version byte 0, count, the keys in set order.
    void write(io::OStream& stream) const;
    // Empties the set, then inserts every key read; stops when the stream fails.
    void read(io::IStream& stream);

    friend bool operator==(const KeysHolder& a, const KeysHolder& b) { return a.equals(b); }

private:
    std::set<std::string> m_keys;
};

} // namespace vantr::game::logic
