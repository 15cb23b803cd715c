// A music playlist ("data/music/<name>.txt": one music file per line), read
// as the menus and levels read theirs and played in both orders: started,
// each track ended in turn so the next one starts, paused, resumed and
// stopped. Tracks that do not load are passed over.
#include "lumora/MusicPlaylist.h"

#include "support/FuzzInput.h"
#include "support/FuzzMusicApp.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzsupport::FuzzMusicApp app;
    const std::string file = fuzzsupport::InputFile(data, size, "menu.txt");
    for (const int mode : {vantr::lumora::MusicPlaylist::kInOrder, vantr::lumora::MusicPlaylist::kRandom}) {
        vantr::lumora::MusicPlaylist playlist;
        if (!playlist.load(file))
            return 0;
        playlist.set_mode(mode);
        playlist.start();
        for (int track = 0; track < 6; ++track) {
            app.music().EndAll();
            playlist.update();
        }
        playlist.pause();
        playlist.resume();
        playlist.play_next();
        playlist.stop();
        playlist.update();
    }
    return 0;
}
