// A player's campaign state as the profiles file and the restart snapshot
// hold it: the stream header, then the player's own data with its level
// records, lessons, answers, trophies and the progress's shared handle.
// Whatever is read must write again and give a player id that names no
// folder outside its own.
#include "core/CampaignPlayer.h"
#include "core/CampaignProgressBase.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size));
    vantr::io::IStream stream(&input);
    stream.exceptions(0);
    stream.read_header();
    vantr::game::core::CampaignPlayer player;
    player.read(stream);
    if (!vantr::game::core::CampaignPlayer::valid_id(player.id().substr(0, 32)))
        std::abort();
    std::stringbuf output;
    vantr::io::OStream out(&output);
    player.write(out);
    return 0;
}
