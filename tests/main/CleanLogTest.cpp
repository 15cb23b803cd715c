#include "CleanLog.h"

#include "platform/system/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The recorded runs' check of the playback's log: a line the log writer
// left in the game's own code page fails it.
TEST(CleanLog, ALineInTheGamesCodePageIsNoUtf8)
{
    const std::string line = "[LumoraWrapper.PathManager] System's user path: /tmp/\u0411\u043e\u0440\u0438\u0441/data/\n";
    EXPECT_TRUE(maintest::is_utf8(line));
    EXPECT_TRUE(maintest::is_utf8("[] Cannot load user configuration file\n"));
    EXPECT_FALSE(maintest::is_utf8(platform::utf8_to_ansi(line)));
}

} // namespace
