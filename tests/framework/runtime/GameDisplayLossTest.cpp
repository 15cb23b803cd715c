// The game loses its display while it runs: the X server goes away, or the
// user kills the game's window with the window system's tool. The run must
// end in order, saying why, with the settings saved.

#include "support/OnPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Starts a virtual X server, the game on it and, once the game has loaded
// and runs its loop, takes the display away ("server": the server ends;
// "client": xkill on the game's window). Ends with the game's exit code, 124
// when it did not end by itself, 77 when the server did not start. Each wait
// follows what the server or the game does; its limit only ends a hang. The
// server does not reset when its last client leaves: a slow reset, after a
// look at its windows, refused the game's connection on a busy machine.
constexpr char kScript[] = R"sh(set -u
home=$1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$home/display" 2>"$home/xvfb.log" &
server=$!
for i in $(seq 3000); do [ -s "$home/display" ] || ! kill -0 $server 2> /dev/null && break; sleep 0.1; done
[ -s "$home/display" ] || { kill $server; exit 77; }
export DISPLAY=:$(head -n1 "$home/display")
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$home" \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$home/game" > "$home/output.txt" 2>&1 &
game=$!
for i in $(seq 3000); do
  grep -q "Resource Loading Time: " "$home/output.txt" || ! kill -0 $game 2> /dev/null && break
  sleep 0.1
done
if [ "$2" = server ]; then
  kill $server
else
  xkill -id "$(xwininfo -root -tree | awk '/"Vantrel"/ {print $1; exit}')" > /dev/null
fi
for i in $(seq 3000); do kill -0 $game 2> /dev/null || break; sleep 0.1; done
if kill -0 $game 2> /dev/null; then kill -9 $game; code=124; else wait $game; code=$?; fi
kill $server 2> /dev/null
wait $server 2> /dev/null
exit $code
)sh";

} // namespace

TEST(GameDisplayLoss, TheRunEndsInOrderWithItsSettingsSaved)
{
    for (const char* program : {"Xvfb", "xwininfo", "xkill"}) {
        if (!testsupport::on_path(program))
            GTEST_SKIP() << "no " << program << " on PATH";
    }
    for (const std::string how : {"server", "client"}) {
        testsupport::TempDir home;
        fs::copy_file(VANTREL_GAME, home.path() / "game");
        fs::copy_file(VANTREL_DEMO_PAK, home.path() / "main.pak");
        testsupport::write_file(home.path() / "lose-display.sh", kScript);
        // The game in a window: losing a full-screen display can still crash
        // inside the video system instead of ending in order.
        const fs::path user = home.path() / "data/Vantrel58/Vantrel/Quorvanel/config";
        fs::create_directories(user);
        testsupport::write_file(user / "config_user.cfg.xml",
                                "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                                "  <screen full_screen=\"false\"/>\n</root>\n");
        const int status =
            std::system(("bash '" + home.file("lose-display.sh") + "' '" + home.path().string() + "' " + how).c_str());
        const int code = status == -1 || (status & 0x7F) != 0 ? -1 : (status >> 8) & 0xFF;
        if (code == 77)
            GTEST_SKIP() << "the virtual display did not start:\n" << testsupport::read_file(home.file("xvfb.log"));
        const std::string output = testsupport::read_file(home.file("output.txt"));
        EXPECT_EQ(code, 1) << how << ": ended in order, with the display-lost code\n" << output;
        EXPECT_NE(output.find("The display failed: "), std::string::npos) << how << "\n" << output;
        EXPECT_NE(output.find("Update Count  = "), std::string::npos) << how << ": the loop ended\n" << output;
        const std::string settings = testsupport::read_file(home.path() / "config/Vantrel58/Vantrel/registry.ini");
        EXPECT_NE(settings.find("InProgress=dword:00000000"), std::string::npos) << how << "\n" << settings;
    }
}
