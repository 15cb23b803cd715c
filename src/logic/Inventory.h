#pragma once

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

class Game;

// The items the player carries from level to level. They live in the
// campaign progress; the inventory only forwards.
class Inventory
{
public:
    explicit Inventory(Game& game) : m_game(&game) {}

    void add(const std::string& name);
    bool remove(const std::string& item);
    // Exact byte comparison of the names.
    bool contains(const std::string& name) const;
    // Whether a carried item's catalogue record holds the key.
    bool has_item_with_keys(const std::string& key) const;
    // Gives up the first carried item whose record holds the key.
    bool take_item_with_keys(const std::string& key);

    // A version byte: the items are saved with the campaign progress.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    // The first carried item whose record holds the key; null when none.
    const std::string* item_with_key(const std::string& key) const;

    Game* m_game;
};

} // namespace vantr::game::logic
