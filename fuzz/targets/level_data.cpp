// A level's data file ("<level>.dat"), read the way a level loads it: the
// places and dynamic-object records must read within their bytes, and what
// was read must write again.
#include "logic/LevelMarking.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size));
    vantr::io::IStream stream(&input);
    stream.exceptions(0);
    stream.read_header();
    vantr::game::logic::LevelMarking marking;
    marking.read_dat(stream);
    std::stringbuf output;
    vantr::io::OStream out(&output);
    for (const vantr::game::logic::Place& place : marking.places())
        place.write(out);
    for (const vantr::game::logic::DynObjInfo& info : marking.dat_dyn_objs())
        info.write(out);
    return 0;
}
