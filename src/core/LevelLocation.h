#pragma once

#include "vantr/InternedString.h"

#include <string>
#include <utility>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// A level by its id, its name (the folder's name) and its folder: the
// levels folder ("levels/@dir") and the name. The running level's record in
// its automatic save.
struct LevelLocation
{
    LevelLocation() = default;
    // The folder follows from the name.
    LevelLocation(InternedString id, const std::string& name);
    // A record whose folder is known, as read back.
    LevelLocation(InternedString id, std::string folder, std::string name)
        : id(std::move(id)), folder(std::move(folder)), name(std::move(name))
    {
    }
    // A level known only by name: the id stays empty.
    static LevelLocation from_name(const std::string& name);

    // The same folder is the same level, whatever the ids say.
    friend bool operator==(const LevelLocation& a, const LevelLocation& b) { return a.folder == b.folder; }

    InternedString id;
    std::string folder;
    std::string name;

    // Stream form: version byte 0, the id's text, the folder, the name.
    void write(io::OStream& stream) const;
    // The version is not tested. An id that is not two decimal numbers
    // around ";" fails the stream: it names no level.
    void read(io::IStream& stream);
};

} // namespace vantr::game::core
