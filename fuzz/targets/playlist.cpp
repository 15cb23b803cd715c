// A music playlist ("data/music/<name>.txt": one music file per line), read
// as the menus and levels read theirs, then started, stepped and stopped in
// both orders. Without a sound device no track is opened: the music files
// themselves have the music target.
#include "vantr/lumora/MusicPlaylist.h"

#include "support/FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const int mode : {vantr::lumora::MusicPlaylist::kInOrder, vantr::lumora::MusicPlaylist::kRandom}) {
        vantr::lumora::MusicPlaylist playlist;
        if (!playlist.load(fuzzsupport::InputFile(data, size, "menu.txt")))
            return 0;
        playlist.set_mode(mode);
        playlist.start();
        playlist.update();
        playlist.play_next();
        playlist.stop();
    }
    return 0;
}
