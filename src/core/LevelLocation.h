#pragma once

#include "vantr/InternedString.h"

#include <string>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::core {

// The running level's record in its automatic save: the level's id, its
// folder and its name.
struct LevelLocation
{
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
