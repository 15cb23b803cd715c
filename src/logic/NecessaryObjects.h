#pragma once

#include "vantr/Object.h"

namespace vantr::game::logic {

// The generator of the objects a play-parameter set asks for: the base of
// the generators of the five play modes, held by the play parameters and
// saved with them.
class NecessaryObjects : public io::Object
{
public:
    // Version byte 0, the object count, the output group size; a derived
    // generator appends its own part.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    int m_num = 0;           // objects the task asks for; each generator uses it its own way
    int m_output_group = 0;  // output group size of the task list built
};

} // namespace vantr::game::logic
