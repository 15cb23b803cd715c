#pragma once

#include <string>

namespace vantr::game::logic {

class ObjsDataManager;

// The names around the catalogue's lamp: a compound object of one part
// whose presentation is a light source lit by a key item, and the object
// that carries that key. The tutor and compound objects ask for them.
struct LightingObjNames
{
    std::string part_name;
    std::string compound_name;
    std::string turn_on_obj_name;
    std::string compound_presentation_file;
    std::string part_presentation_name;

    bool complete() const;
};

// The names of the process, built from the catalogue on first use and again
// whenever one of them is empty. Of several lamps the last in the
// catalogue's order counts.
const LightingObjNames& lighting_obj_names(const ObjsDataManager& catalogue);

} // namespace vantr::game::logic
