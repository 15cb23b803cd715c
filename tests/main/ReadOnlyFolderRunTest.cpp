// The game run from a folder its player cannot write, as a game installed
// for every user is: what it keeps in its own folder (its configuration, the
// property files, the profile, the crash report and dump) goes to the
// player's folder instead, and is read from there at the next start.

#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"
#include "RunningGame.h"

#include "framework/app/report/CrashReporter.h"
#include "lumora/ConfigDocument.h"
#include "support/ProcessHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace maintest;
using testsupport::read_file;

namespace {

// The tests run as the superuser here and in CI, who writes anywhere: the
// game is then run as "nobody". Run by anyone else, it is run as that user,
// and a folder without write permission is enough.
bool superuser()
{
    return ::geteuid() == 0;
}

// Gives the folders below `top` (and it) and their files to the player who runs the game.
void give_to_the_player(const fs::path& top)
{
    if (!superuser())
        return;
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(top.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top))
        ASSERT_EQ(::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << entry.path();
}

// The folders of this test process are its user's alone; the other player
// must pass through them to reach the game and their own home.
class PassableHome
{
public:
    PassableHome() { ::chmod(testsupport::process_home().c_str(), 0711); }
    ~PassableHome() { ::chmod(testsupport::process_home().c_str(), 0700); }
};

// The files and folders below `folder`, as paths below it.
std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

// The player, with home folders of their own (data, settings, caches,
// temporary files), who runs a copy of the game they cannot write.
class OtherPlayer
{
public:
    explicit OtherPlayer(GameCopy& copy) : m_copy(copy)
    {
        for (const char* folder : {"data", "config", "cache", "run", "tmp"})
            fs::create_directories(m_home.path() / folder);
        ::chmod((m_home.path() / "run").c_str(), 0700);
        // What the player cannot write: the program folder and its configuration.
        m_shipped = listing(copy.file(""));
        ::chmod(copy.file("config/config.cfg.xml").c_str(), 0444);
        ::chmod(copy.file("config").c_str(), 0555);
        ::chmod(copy.file("").c_str(), 0555);
    }
    ~OtherPlayer()
    {
        ::chmod(m_copy.file("").c_str(), 0755);
        ::chmod(m_copy.file("config").c_str(), 0755);
    }

    // The shell command that starts the game with the parameters as the
    // player, its output going to `output_file` (output() when none); the
    // files the player's run will find are given to them first.
    std::string command(const std::string& parameters, const std::string& output_file = {})
    {
        give_to_the_player(m_home.path());
        const std::string home = m_home.path().string();
        const std::string as_player = superuser() ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
        return as_player + "env HOME='" + home + "' XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" + home +
               "/config' XDG_CACHE_HOME='" + home + "/cache' XDG_RUNTIME_DIR='" + home + "/run' TMPDIR='" + home +
               "/tmp' '" + m_copy.file("game") + "' " + parameters + " > '" +
               (output_file.empty() ? output() : output_file) + "' 2>&1";
    }
    // Runs the game with the parameters until it ends by itself (within a
    // wide bound); the exit code, -1 when it did not end by itself.
    int run(const std::string& parameters)
    {
        const int status = std::system(("timeout -s KILL 600 " + command(parameters)).c_str());
        if (status == -1 || (status & 0x7F) != 0)
            return -1;
        return (status >> 8) & 0xFF;
    }
    std::string output() const { return m_output.file("output.txt"); }
    std::string printed() const { return read_file(output()); }
    int update_count() const
    {
        std::smatch match;
        const std::string text = printed();
        return std::regex_search(text, match, std::regex("Update Count  = (\\d+)")) ? std::stoi(match[1].str()) : -1;
    }
    // The player's folder of the game's files, beside their saves.
    fs::path player_folder() const { return m_home.path() / "data" / player_folder_below_app_data(); }
    fs::path data() const { return m_home.path() / "data"; }
    std::vector<std::string> screenshots() const
    {
        const fs::path folder = screenshots_folder();
        return folder.empty() ? std::vector<std::string>() : screenshots_in(folder.parent_path());
    }
    void forget_screenshots() { fs::remove_all(screenshots_folder()); }
    // Whether the program folder holds what was shipped and nothing more.
    bool program_folder_untouched() const { return listing(m_copy.file("")) == m_shipped; }

private:
    // Below the all-users folder; none before the first screenshot.
    fs::path screenshots_folder() const
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_home.path() / "cache"))
            if (entry.is_directory() && entry.path().filename() == "_screenshots")
                return entry.path();
        return {};
    }

    GameCopy& m_copy;
    testsupport::TempDir m_home;
    testsupport::TempDir m_output;
    std::set<std::string> m_shipped;
};

// Gives the player's folder the first start's files again (a user
// configuration asking for a window, no players), keeping what else it holds.
void start_afresh_keeping_the_rest(const fs::path& fresh, const fs::path& player)
{
    fs::remove_all(player / "saves");
    fs::copy(fresh, player, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

// The configuration shipped with a value left out (so that the game fills
// in its default) and a report server, as the game is first installed.
std::string shipped_config(const std::string& debug_keys, const std::string& server)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><debug debug_keys=\"" + debug_keys +
           "\"/><crash_report server=\"" + server + "\"/></root>\n";
}

TEST(ReadOnlyFolderRun, WhatTheGameKeepsInItsFolderGoesToThePlayersFolderAndIsReadBackFromThere)
{
    const PassableHome passable;
    start_afresh();
    const testsupport::TempDir fresh;
    fs::copy(maintest::player_folder(), fresh.path() / "player", fs::copy_options::recursive);
    GameCopy copy;
    const std::string demo = copy.file("first.dmo");
    InputScript script = first_start_named("Ann");
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;
    ASSERT_FALSE(run.screenshots.empty());

    const std::string shipped = copy.file("config/config.cfg.xml");
    testsupport::write_file(shipped, shipped_config("true", "first.example:80"));
    OtherPlayer player(copy);
    const fs::path folder = player.player_folder();
    fs::create_directories(folder);
    start_afresh_keeping_the_rest(fresh.path() / "player", folder);

    // The first start plays as it was recorded, and leaves what it would
    // have written beside itself in the player's folder.
    ASSERT_EQ(player.run("-play -fastforward -demofile='" + demo + "'"), 0) << player.printed();
    EXPECT_EQ(player.update_count(), run.updates) << player.printed();
    EXPECT_EQ(player.screenshots().size(), run.screenshots.size()) << "the developer keys on, as shipped";
    EXPECT_TRUE(player.program_folder_untouched());
    EXPECT_NE(read_file(folder / "config" / "config_user.cfg.xml").find("last_logged=\"Ann\""), std::string::npos)
        << "the player's own settings, where they always went";
    const fs::path config = folder / "config" / "config.cfg.xml";
    const std::string written_config = read_file(config);
    EXPECT_NE(written_config.find("dt=\""), std::string::npos) << "the defaults the game added\n" << written_config;
    EXPECT_EQ(written_config.find("debug_keys"), std::string::npos) << "nothing that was shipped\n" << written_config;
    EXPECT_EQ(written_config.find("first.example"), std::string::npos) << written_config;
    const std::vector<fs::path> properties = {folder / "data" / "properties.xml",
                                              folder / "data" / "properties_en.xml"};
    for (const fs::path& file : properties)
        EXPECT_TRUE(fs::exists(file)) << file << " written at the end";
    EXPECT_NE(read_file(folder / "profile.log").find("Main"), std::string::npos) << "the profile of the run";
    EXPECT_NE(read_file(folder / "game.log").find("Process path"), std::string::npos) << "the log, beside them";
    EXPECT_FALSE(fs::exists(player.data() / "game")) << "no folder of the log's own";

    // An update of the shipped file reaches the player: its developer keys
    // switched off take no screenshots, and its new server is not outranked.
    ::chmod(shipped.c_str(), 0644);
    testsupport::write_file(shipped, shipped_config("false", "second.example:80"));
    ::chmod(shipped.c_str(), 0444);
    start_afresh_keeping_the_rest(fresh.path() / "player", folder);
    player.forget_screenshots();
    ASSERT_EQ(player.run("-play -fastforward -demofile='" + demo + "'"), 0) << player.printed();
    EXPECT_EQ(player.update_count(), run.updates) << player.printed();
    EXPECT_TRUE(player.screenshots().empty()) << "the shipped file's update read";
    EXPECT_EQ(read_file(config), written_config) << "nothing more to keep";
    EXPECT_TRUE(fs::exists(folder / "game.prev.log")) << "the log of the run before, kept";

    // What a developer changes there is what the next start reads: the
    // developer keys switched on again take screenshots, and a property
    // added is read and written back. A data folder outside the game's
    // folders and the player's is refused, and the shipped one read.
    {
        vantr::lumora::ConfigDocument changed;
        ASSERT_TRUE(changed.load(config.string()));
        changed.set_string("debug/@debug_keys", "true");
        changed.set_string("data/@path", "Data/../../x/");
        ASSERT_TRUE(changed.save(config.string()));
    }
    for (const fs::path& file : properties)
        testsupport::write_file(file, read_file(file) + "<developer_note text=\"kept\"/>\r\n");
    start_afresh_keeping_the_rest(fresh.path() / "player", folder);
    player.forget_screenshots();
    ASSERT_EQ(player.run("-play -fastforward -demofile='" + demo + "'"), 0) << player.printed();
    EXPECT_EQ(player.update_count(), run.updates) << player.printed();
    EXPECT_EQ(player.screenshots().size(), run.screenshots.size()) << "the player's copy wins over the shipped file";
    for (const fs::path& file : properties)
        EXPECT_NE(read_file(file).find("<developer_note\r\n  text=\"kept\"\r\n/>"), std::string::npos)
            << file << ":\n" << read_file(file);
    EXPECT_NE(read_file(folder / "game.log").find("data folder 'Data/../../x/' of '"), std::string::npos)
        << read_file(folder / "game.log");
    EXPECT_TRUE(player.program_folder_untouched());
}

// The game's copy of its configuration cut short: the start names it in
// the log, keeps it as ".bad", reads the shipped file whole, and writes
// the copy anew (the start ends at the crash the command line asks for,
// once the configurations are read).
TEST(ReadOnlyFolderRun, ADamagedCopyOfTheConfigurationIsSetAsideAndTheShippedOneRead)
{
    const PassableHome passable;
    GameCopy copy;
    testsupport::write_file(copy.file("config/config.cfg.xml"), shipped_config("false", "second.example:80"));
    OtherPlayer player(copy);
    const fs::path config = player.player_folder() / "config" / "config.cfg.xml";
    const std::string damaged = "<?xml version=\"1.0\"?>\n<root><crash_report server=\"first.example:80\"/><app dt=\"0.0";
    testsupport::write_file(config, damaged);
    EXPECT_NE(player.run("-crash"), -1) << player.printed();

    EXPECT_EQ(read_file(config.string() + ".bad"), damaged);
    const std::string written = read_file(config);
    EXPECT_NE(written.find("dt=\"0.0320000015\""), std::string::npos) << "the default, not the damaged value\n" << written;
    EXPECT_EQ(written.find("example"), std::string::npos) << written;
    const std::string log = read_file(player.player_folder() / "game.log");
    EXPECT_NE(log.find("damaged file '" + config.string() + "': "), std::string::npos) << log;
    EXPECT_TRUE(player.program_folder_untouched());
}

// "-changedir" to a folder the player cannot write, from a program folder
// they can: what the game writes in the folder it works in (the property
// files, the profile) goes to the player's folder.
TEST(ReadOnlyFolderRun, AWorkingFolderThePlayerCannotWriteSendsItsFilesToThePlayersFolder)
{
    const PassableHome passable;
    start_afresh();
    const testsupport::TempDir fresh;
    fs::copy(maintest::player_folder(), fresh.path() / "player", fs::copy_options::recursive);
    GameCopy copy;
    const std::string demo = copy.file("first.dmo");
    InputScript script = first_start_named("Ann");
    leave(script);
    const RecordedRun run = RecordedRun::record(std::move(script), demo);
    ASSERT_TRUE(run.script_done) << run.failure << "; exit code " << run.exit_code;

    const testsupport::TempDir working;
    fs::create_hard_link(copy.file("main.pak"), working.path() / "main.pak");
    OtherPlayer player(copy);
    // The program folder is the player's to write this time; the folder
    // the game is told to work in is not.
    for (const std::string& writable : {std::string(), std::string("config")})
        ::chmod(copy.file(writable).c_str(), 0777);
    ::chmod(copy.file("config/config.cfg.xml").c_str(), 0666);
    const std::set<std::string> working_files = listing(working.path());
    ::chmod(working.path().c_str(), 0555);
    const fs::path folder = player.player_folder();
    fs::create_directories(folder);
    start_afresh_keeping_the_rest(fresh.path() / "player", folder);

    const int ended = player.run("-changedir='" + working.path().string() + "' -play -fastforward -demofile='" + demo + "'");
    ::chmod(working.path().c_str(), 0755);
    ASSERT_EQ(ended, 0) << player.printed();
    EXPECT_EQ(player.update_count(), run.updates) << player.printed();
    EXPECT_EQ(listing(working.path()), working_files) << "nothing written where the game worked";
    EXPECT_NE(read_file(folder / "profile.log").find("Main"), std::string::npos) << "the profile of the run";
    for (const char* name : {"properties.xml", "properties_en.xml"})
        EXPECT_TRUE(fs::exists(folder / "data" / name)) << name;
}

// The tests' video system shows no window, so the crashed game writes its
// report and ends without its window (the window's reading of the report
// where the crash names it is the crash reporter's own test).
TEST(ReadOnlyFolderRun, ACrashIsReportedInThePlayersFolder)
{
    const PassableHome passable;
    GameCopy copy;
    OtherPlayer player(copy);
    const int ended = player.run("-crash");
    EXPECT_NE(ended, -1) << player.printed();
    EXPECT_NE(ended, 128 + SIGKILL) << "ended by its fault, not by the bound\n" << player.printed();

    const fs::path report = player.player_folder() / "crash.txt";
    const std::string text = read_file(report);
    EXPECT_EQ(text.rfind("Exception: Access Violation (code 0xc0000005)", 0), 0u) << report << ":\n" << text;
    EXPECT_TRUE(fs::exists(player.player_folder() / "game.dmp")) << "the dump beside it, not in the temporary folder";
    EXPECT_TRUE(player.program_folder_untouched());
}

// A second start while the game runs: its log, begun before it finds the
// running game, goes beside the running game's under a numbered name, and
// the running game's log keeps its name and every line up to its end.
TEST(ReadOnlyFolderRun, ASecondStartLeavesTheRunningGamesLogAlone)
{
    const PassableHome passable;
    GameCopy copy;
    OtherPlayer player(copy);
    const testsupport::TempDir outputs;
    const fs::path folder = player.player_folder();
    RunningGame first(player.command("", outputs.file("first.txt")));
    // Once its resources are loaded, the first start waits for the player.
    ASSERT_TRUE(first.wait_for([&] {
        return read_file(folder / "game.log").find("LoadingScreen::time_total") != std::string::npos;
    })) << read_file(outputs.file("first.txt"));
    const std::string log = read_file(folder / "game.log");

    EXPECT_EQ(player.run(""), 0) << player.printed();
    EXPECT_NE(player.printed().find(" is already running: its window is brought to the front."), std::string::npos)
        << player.printed();
    EXPECT_NE(read_file(folder / "game_1.log").find("Process path"), std::string::npos) << "the second start's log";
    EXPECT_FALSE(fs::exists(folder / "game.prev.log"));
    EXPECT_FALSE(fs::exists(player.data() / "game")) << "no folder of the log's own";
    ASSERT_TRUE(first.end());
    const std::string log_at_end = read_file(folder / "game.log");
    EXPECT_EQ(log_at_end.substr(0, log.size()), log) << log_at_end;
    EXPECT_GT(log_at_end.size(), log.size()) << "the lines of its end";
    EXPECT_TRUE(player.program_folder_untouched());
}
