// A player's campaign progress as the profiles file holds it: a shared
// handle naming the progress kind. Whatever is read must write again.
#include "core/CampaignProgressBase.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/StreamHandles.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size));
    vantr::io::IStream stream(&input);
    stream.exceptions(0);
    std::shared_ptr<vantr::game::core::CampaignProgressBase> progress;
    vantr::io::read_handle(stream, progress);
    if (!progress)
        return 0;
    progress->level_record(progress->level_id_curr());
    std::stringbuf output;
    vantr::io::OStream out(&output);
    vantr::io::write_handle(out, progress);
    return 0;
}
